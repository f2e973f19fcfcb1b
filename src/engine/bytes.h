// Owned byte buffers and little-endian reads of file data.
#pragma once
#include <cstddef>
#include <cstdint>
#include <optional>
#include <vector>

using Bytes = std::vector<uint8_t>;
using MaybeBytes = std::optional<Bytes>;

inline uint16_t le_u16(const uint8_t* p) { return static_cast<uint16_t>(p[0] | (p[1] << 8)); }
inline int16_t le_i16(const uint8_t* p) { return static_cast<int16_t>(le_u16(p)); }
inline uint32_t le_u32(const uint8_t* p) {
  return p[0] | (p[1] << 8) | (p[2] << 16) | (static_cast<uint32_t>(p[3]) << 24);
}

// True when [offset, offset + size) lies inside a buffer of `total` bytes,
// computed without overflow.
inline bool range_inside(uint64_t offset, uint64_t size, uint64_t total) {
  return offset <= total && size <= total - offset;
}
