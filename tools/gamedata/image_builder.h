// Builds a data-segment image with typed writes. Every range written is
// recorded and an overlapping write is refused, so two tables (or a table and
// a text) can never silently share bytes.
#pragma once
#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "engine/bytes.h"

namespace gamedata {

class ImageBuilder {
 public:
  // Texts without a fixed place are allocated from [arena_start, arena_end);
  // the demo's arena goes on in a second span of the image that the game data
  // leaves unnamed once the first is full.
  ImageBuilder();
  ImageBuilder(uint32_t arena_start, uint32_t arena_end);

  void u8(uint16_t off, uint8_t v);
  void u16(uint16_t off, uint16_t v);
  void i16(uint16_t off, int16_t v) { u16(off, static_cast<uint16_t>(v)); }
  void u32(uint16_t off, uint32_t v);
  void bytes(uint16_t off, const uint8_t* data, size_t n);
  void bytes(uint16_t off, const Bytes& data) { bytes(off, data.data(), data.size()); }
  // A NUL-terminated text at a fixed place.
  void text(uint16_t off, std::string_view s);
  // A NUL-terminated text in the arena; returns its offset.
  uint16_t alloc_text(std::string_view s);
  // Free bytes in the arena for a table; returns its offset.
  uint16_t alloc(size_t n);

  const Bytes& image() const { return image_; }
  bool is_written(uint16_t off) const;

 private:
  void claim(uint32_t off, size_t n);
  Bytes image_;
  std::map<uint32_t, uint32_t> ranges_;  // start -> end (exclusive)
  struct Span {
    uint32_t next, end;
  };
  std::vector<Span> arena_;
  size_t span_ = 0;
};

}  // namespace gamedata
