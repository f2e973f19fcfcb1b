/*
 * Lays out a 64 KB image where each typed write first claims its byte range, so any overlap or
 * write past 0x10000 throws. alloc hands out arena offsets by moving a cursor through the spans
 * and stepping over ranges that fixed writes already claimed; the caller's later write then claims
 * those bytes.
 */
#include "gamedata/image_builder.h"

#include <stdexcept>

namespace gamedata {

// The game writes the gladiators' grade labels at 0xF800 while it runs, so the
// first span stops there; nothing of the game data lies in 0x2000..0x3A00.
ImageBuilder::ImageBuilder() : image_(0x10000, 0), arena_{{0xD000, 0xF800}, {0x2000, 0x3A00}} {}

ImageBuilder::ImageBuilder(uint32_t arena_start, uint32_t arena_end)
    : image_(0x10000, 0), arena_{{arena_start, arena_end}} {}

// Ranges that only touch, such as one ending at 0x100 and the next starting there, are allowed.
// lower_bound finds the first range starting at or after off, and the one before it is the only
// earlier range that can reach past off.
void ImageBuilder::claim(uint32_t off, size_t n) {
  if (n == 0) return;
  uint32_t end = off + static_cast<uint32_t>(n);
  if (end > 0x10000) throw std::logic_error("image write past the end at " + std::to_string(off));
  auto next = ranges_.lower_bound(off);
  if (next != ranges_.end() && next->first < end)
    throw std::logic_error("overlapping image write at " + std::to_string(off));
  if (next != ranges_.begin()) {
    auto prev = std::prev(next);
    if (prev->second > off) throw std::logic_error("overlapping image write at " + std::to_string(off));
  }
  ranges_[off] = end;
}

bool ImageBuilder::is_written(uint16_t off) const {
  // upper_bound and then one step back finds the last range starting at or before off.
  auto it = ranges_.upper_bound(off);
  if (it == ranges_.begin()) return false;
  --it;
  return off < it->second;
}

void ImageBuilder::u8(uint16_t off, uint8_t v) {
  claim(off, 1);
  image_[off] = v;
}

void ImageBuilder::u16(uint16_t off, uint16_t v) {
  claim(off, 2);
  image_[off] = static_cast<uint8_t>(v);
  image_[off + 1u] = static_cast<uint8_t>(v >> 8);
}

void ImageBuilder::u32(uint16_t off, uint32_t v) {
  claim(off, 4);
  for (int i = 0; i < 4; ++i) image_[off + static_cast<uint32_t>(i)] = static_cast<uint8_t>(v >> (8 * i));
}

void ImageBuilder::bytes(uint16_t off, const uint8_t* data, size_t n) {
  claim(off, n);
  for (size_t i = 0; i < n; ++i) image_[off + i] = data[i];
}

void ImageBuilder::text(uint16_t off, std::string_view s) {
  claim(off, s.size() + 1);
  for (size_t i = 0; i < s.size(); ++i) image_[off + i] = static_cast<uint8_t>(s[i]);
  image_[off + s.size()] = 0;
}

// Once a span cannot fit n bytes it is left for good, so a later smaller request never returns to
// its unused tail. Example: with the cursor at 0xD000, n of 10 and a fixed write holding
// 0xD004..0xD008, the request clashes, so the cursor jumps to 0xD008 and tries again.
uint16_t ImageBuilder::alloc(size_t n) {
  // Skip ranges a fixed write already took inside the arena.
  for (;;) {
    Span& span = arena_[span_];
    if (span.next + n > span.end) {
      if (span_ + 1 == arena_.size()) throw std::logic_error("image text arena is full");
      ++span_;
      continue;
    }
    uint32_t end = span.next + static_cast<uint32_t>(n);
    auto next = ranges_.lower_bound(span.next);
    bool clash = next != ranges_.end() && next->first < end;
    if (!clash && next != ranges_.begin()) {
      auto prev = std::prev(next);
      if (prev->second > span.next) {
        span.next = prev->second;
        continue;
      }
    }
    if (clash) {
      span.next = next->second;
      continue;
    }
    auto off = static_cast<uint16_t>(span.next);
    span.next = end;
    return off;
  }
}

uint16_t ImageBuilder::alloc_text(std::string_view s) {
  uint16_t off = alloc(s.size() + 1);
  text(off, s);
  return off;
}

}  // namespace gamedata
