/*
 * Decodes an LZSS stream through the shared lzss_ring. Each flag byte governs the next eight
 * items, lowest bit first: a set bit copies one literal byte, and a clear bit copies a
 * back-reference from the ring. Decoding stops at the end of the stream, even partway through an
 * item.
 */
#include "engine/lzss.h"

#include <cstring>

uint8_t lzss_ring[kLzssRingSize];

size_t lzss_decode(const uint8_t* stream, size_t stream_len, uint8_t* out, size_t out_len) {
  std::memset(lzss_ring, 0x20, kLzssRingStart);
  size_t r = kLzssRingStart;
  size_t in = 0;
  size_t produced = 0;
  auto emit = [&](uint8_t b) {
    if (produced < out_len) out[produced] = b;
    ++produced;
    lzss_ring[r] = b;
    r = (r + 1) & (kLzssRingSize - 1);
  };
  while (in < stream_len) {
    unsigned flags = stream[in++];
    for (int bit = 0; bit < 8; ++bit, flags >>= 1) {
      if (flags & 1) {
        if (in >= stream_len) return produced;
        emit(stream[in++]);
      } else {
        if (stream_len - in < 2) return produced;
        unsigned lo = stream[in], hi = stream[in + 1];
        in += 2;
        // For lo=0x34 and hi=0xA5: p = 0x34 | 0xA00 = 0xA34 and length = 5 + 3 = 8. The copy reads
        // from the ring while emit writes to it, so a source that overlaps the write position
        // repeats the bytes just written.
        size_t p = lo | ((hi & 0xF0u) << 4);
        unsigned length = (hi & 0x0Fu) + 3;
        for (unsigned k = 0; k < length; ++k) emit(lzss_ring[(p + k) & (kLzssRingSize - 1)]);
      }
    }
  }
  return produced;
}
