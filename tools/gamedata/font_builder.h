// Bitmap fonts for the image: the project's own glyph designs, packed into the
// font record and tables the text drawing reads.
#pragma once
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/bytes.h"
#include "gamedata/image_builder.h"

namespace gamedata {

struct GlyphDesign {
  uint8_t width = 0;
  uint8_t yoffset = 0;
  std::vector<std::string> rows;  // '#' ink, anything else background
};

struct FontDesign {
  uint8_t height = 0;
  uint8_t line_gap = 0;
  uint8_t spacing = 0;
  uint8_t row_shift = 0;
  std::array<GlyphDesign, 96> glyphs;  // characters 32..127
};

// Where a font's record and tables go in the image.
struct FontPlacement {
  uint16_t record;
  uint16_t widths;
  uint16_t yoffsets;
  uint16_t bitmaps;
};

// The glyph bitmaps: row r of glyph g at byte (g * height + r) << row_shift,
// most significant bit first; rows and columns beyond the design are blank.
Bytes font_bitmaps(const FontDesign& font);
// The 10-byte font record.
Bytes font_record(const FontDesign& font, const FontPlacement& at);
// Writes the record and the three tables.
void write_font(ImageBuilder& image, const FontDesign& font, const FontPlacement& at);

// The normal text font: 5 x 7 capitals a row under the pen, descenders,
// 11 rows a line, a clear column before each glyph.
FontDesign demo_text_font();
// The action font: small capitals three pixels by five, a row under the
// pen, eight rows a line.
FontDesign demo_action_font();
// Both fonts at the places of default_font and action_font.
void write_demo_fonts(ImageBuilder& image);

}  // namespace gamedata
