// LZSS decoding: 4,096-byte space-filled window, lengths 3..18, the write
// position starting 18 bytes before the end of the window.
#pragma once
#include <cstddef>
#include <cstdint>

constexpr size_t kLzssRingSize = 4096;
constexpr uint16_t kLzssRingStart = 4078;

// One ring shared by every decode; only positions 0..4077 are reset before each.
extern uint8_t lzss_ring[kLzssRingSize];

// Decodes `stream` into `out`, storing at most `out_len` bytes; bytes the stream
// does not reach are left as they are. Returns the number of bytes produced
// (which may exceed out_len: later bytes still pass through the ring).
size_t lzss_decode(const uint8_t* stream, size_t stream_len, uint8_t* out, size_t out_len);
