// The game's bitmap fonts, described by 10-byte records of the image.
#pragma once
#include <cstddef>
#include <cstdint>

#include "engine/ds_image.h"

constexpr uint16_t kDefaultFont = 0xA05C;  // default_font: the normal text font
constexpr uint16_t kActionFont = 0xA3B4;   // action_font: naval battle and chariot race
constexpr uint16_t kCurrentFont = 0x9B56;  // current_font: the image's copy of the font in use
constexpr size_t kFontRecordSize = 10;
constexpr int kGlyphCount = 96;  // characters 32..127

// The row shift is a byte of the data. Up to 31 every glyph address is well
// defined (taken modulo 64 KB like every offset of the image), so the font draws
// as its data says; only larger shifts, which could not be computed, are cut.
constexpr uint8_t kMaxRowShift = 31;

// A view over a font record of the image.
class FontDescriptor {
 public:
  explicit constexpr FontDescriptor(uint16_t offset) : off_(offset) {}
  uint16_t offset() const { return off_; }
  uint16_t widths() const { return ds_u16(off_); }
  uint16_t yoffsets() const { return ds_u16(at(2)); }
  uint16_t bitmaps() const { return ds_u16(at(4)); }
  uint8_t height() const { return ds_u8(at(6)); }
  uint8_t line_gap() const { return ds_u8(at(7)); }
  uint8_t spacing() const { return ds_u8(at(8)); }
  uint8_t row_shift() const { return ds_u8(at(9)); }

 private:
  uint16_t at(int field) const { return static_cast<uint16_t>(off_ + field); }
  uint16_t off_;
};

inline FontDescriptor default_font() { return FontDescriptor(kDefaultFont); }
inline FontDescriptor action_font() { return FontDescriptor(kActionFont); }
inline FontDescriptor current_font() { return FontDescriptor(kCurrentFont); }

// The selected font's values held outside the image; every text operation
// reads this copy. Its tables still live in the image and are read through the
// wrapping accessors, so no value of the data can address outside it.
struct ActiveFont {
  uint16_t widths = 0;
  uint16_t yoffsets = 0;
  uint16_t bitmaps = 0;
  uint8_t height = 0;
  uint8_t line_gap = 0;
  uint8_t spacing = 0;
  uint8_t row_shift = 0;  // at most kMaxRowShift

  // g = ch - 32, 0..95.
  uint8_t width(int g) const { return ds_u8(static_cast<uint16_t>(widths + g)); }
  uint8_t yoffset(int g) const { return ds_u8(static_cast<uint16_t>(yoffsets + g)); }
  uint32_t row_bytes() const { return uint32_t{1} << row_shift; }
  // The columns of glyph g that are drawn: min(width, 8 << row_shift).
  int drawn_columns(int g) const;
  // Bit (row r, column c) of glyph g's bitmap; 1 is ink.
  bool ink(int g, int r, int c) const;
  // Rows between two lines of text.
  int line_pitch() const { return height + line_gap; }
};

extern ActiveFont active_font;

// Copies the font record at `font` into current_font and active_font.
void select_font(uint16_t font);
