#include "engine/fonts.h"

#include <algorithm>

ActiveFont active_font;

int ActiveFont::drawn_columns(int g) const {
  // A glyph is at most 255 columns wide, so from 32-byte rows on all are drawn.
  if (row_shift >= 5) return width(g);
  return std::min<int>(width(g), 8 << row_shift);
}

bool ActiveFont::ink(int g, int r, int c) const {
  // Every step is taken modulo 64 KB, as the image's own offsets are.
  uint32_t start = bitmaps + static_cast<uint32_t>(g) * height * row_bytes();
  uint32_t byte = start + static_cast<uint32_t>(r) * row_bytes() + static_cast<uint32_t>(c / 8);
  return (ds_u8(static_cast<uint16_t>(byte)) >> (7 - c % 8)) & 1;
}

void select_font(uint16_t font) {
  uint8_t record[kFontRecordSize];
  ds_read(font, record, kFontRecordSize);
  ds_write(kCurrentFont, record, kFontRecordSize);
  // Read back from the copy, so a record overlapping current_font still reads whole.
  const FontDescriptor f = current_font();
  active_font.widths = f.widths();
  active_font.yoffsets = f.yoffsets();
  active_font.bitmaps = f.bitmaps();
  active_font.height = f.height();
  active_font.line_gap = f.line_gap();
  active_font.spacing = f.spacing();
  active_font.row_shift = std::min(f.row_shift(), kMaxRowShift);
}
