#include <gtest/gtest.h>

#include "text_fixture.h"

namespace {

using gamedata::FontDesign;
using gamedata::FontPlacement;

class Fonts : public TextFixture {};

TEST_F(Fonts, SelectFontCopiesTheRecordIntoTheImageAndTheActiveFont) {
  select_font(kActionFont);
  for (int i = 0; i < 10; ++i) EXPECT_EQ(ds_u8(kCurrentFont + i), ds_u8(kActionFont + i)) << i;
  EXPECT_EQ(ds_u8(0x9B5C), 6);  // the height other layouts read
  EXPECT_EQ(ds_u8(0x9B5D), 2);  // and the line gap
  const FontDescriptor action = action_font();
  EXPECT_EQ(active_font.widths, action.widths());
  EXPECT_EQ(active_font.yoffsets, action.yoffsets());
  EXPECT_EQ(active_font.bitmaps, action.bitmaps());
  EXPECT_EQ(active_font.height, 6);
  EXPECT_EQ(active_font.line_gap, 2);
  EXPECT_EQ(active_font.spacing, 1);
  EXPECT_EQ(active_font.row_shift, 0);
  EXPECT_EQ(text_width("A"), 4u);

  select_font(kDefaultFont);
  EXPECT_EQ(current_font().height(), 9);
  EXPECT_EQ(current_font().line_gap(), 2);
  EXPECT_EQ(text_width("A"), 6u);
}

// Both demo fonts have a design for all 96 glyphs, each inside its width.
TEST_F(Fonts, DemoFontsHaveEveryGlyph) {
  for (uint16_t font : {kDefaultFont, kActionFont}) {
    select_font(font);
    for (int g = 0; g < kGlyphCount; ++g) {
      int inside = 0, outside = 0;
      for (int r = 0; r < active_font.height; ++r)
        for (int c = 0; c < 8 * static_cast<int>(active_font.row_bytes()); ++c)
          (c < active_font.width(g) ? inside : outside) += active_font.ink(g, r, c);
      EXPECT_GT(active_font.width(g), 0) << font << " glyph " << g;
      if (g != 0) {
        EXPECT_GT(inside, 0) << font << " glyph " << g;
      }
      EXPECT_EQ(outside, 0) << font << " glyph " << g;
    }
  }
}

// A small font with 2^row_shift bytes a row and two rows a glyph.
FontDesign wide_rows_font(uint8_t row_shift = 5) {
  FontDesign font;
  font.height = 2;
  font.spacing = 1;
  font.row_shift = row_shift;
  for (auto& glyph : font.glyphs) glyph.width = 3;
  font.glyphs['A' - 32] = {20, 0, {"#..................#", ".#.......#........#."}};
  font.glyphs['B' - 32] = {9, 1, {"#.......#", "########."}};
  return font;
}

// Rows wider than a glyph needs (64 bytes) are laid out as the data
// says and draw the same glyphs.
TEST_F(Fonts, WideRowsDrawAsTheDataSays) {
  const FontPlacement at{kDefaultFont, 0xB000, 0xB060, 0x1000};
  Page expected;
  for (uint8_t shift : {5, 6}) {
    gamedata::ImageBuilder image;
    gamedata::write_font(image, wide_rows_font(shift), at);
    gamedata::write_colour_remap(image);
    load(image);
    select_font(kDefaultFont);
    EXPECT_EQ(active_font.row_shift, shift);
    const Page drawn = render([] { draw_text("AB", 10, 10); });
    EXPECT_EQ(ink_count(drawn), 2 + 3 + 2 + 8) << int(shift);
    if (shift == 5) expected = drawn;
    EXPECT_EQ(drawn, expected) << int(shift);
  }
}

// The row shift is a byte of the data; a shift of 32 or more could not be
// computed, so it is cut to 31 (every address still wraps in the image).
TEST_F(Fonts, RowShiftFromTheDataIsBounded) {
  const FontPlacement at{kDefaultFont, 0xB000, 0xB060, 0x1000};
  gamedata::ImageBuilder image;
  gamedata::write_font(image, wide_rows_font(), at);
  gamedata::write_colour_remap(image);
  load(image);
  for (uint8_t shift : {31, 32, 200, 255}) {
    ds_set_u8(static_cast<uint16_t>(FontDescriptor(kDefaultFont).offset() + 9), shift);
    select_font(kDefaultFont);
    EXPECT_EQ(current_font().row_shift(), shift);  // the image keeps its byte
    EXPECT_EQ(active_font.row_shift, std::min<uint8_t>(shift, kMaxRowShift));
    render([] { draw_text("AB", 10, 10); });
    EXPECT_EQ(text_width("AB"), 20 + 1 + 9 + 1) << int(shift);
  }
}

// Tables and bitmaps placed at the end of the image continue at its start,
// as every offset of the image does; nothing is read outside it.
TEST_F(Fonts, FontTablesWrapAtTheEndOfTheImage) {
  FontDesign font;
  font.height = 2;
  font.spacing = 1;
  const int g = 'A' - 32;
  // Glyph 'A' begins on the last byte of the image; its second row is byte 0.
  const FontPlacement at{kDefaultFont, 0xFFF0, 0xFFE0, static_cast<uint16_t>(0xFFFF - g * 2)};
  gamedata::ImageBuilder image;
  image.bytes(kDefaultFont, gamedata::font_record(font, at));
  image.u8(0xFFFF, 0x80);                       // row 0: column 0
  image.u8(0x0000, 0x40);                       // row 1: column 1
  image.u8(static_cast<uint16_t>(0xFFE0 + g), 1);  // yoffset
  image.u8(static_cast<uint16_t>(0xFFF0 + g), 2);  // width
  gamedata::write_colour_remap(image);
  load(image);
  select_font(kDefaultFont);

  EXPECT_EQ(text_width("A"), 3u);
  const Page page = render([] { draw_text("A", 10, 10); });
  EXPECT_EQ(pixel(page, 10, 11), 15);
  EXPECT_EQ(pixel(page, 11, 12), 15);
  EXPECT_EQ(ink_count(page), 2);

  // The same with the widest rows the shift allows: still inside the image
  // (the sanitizer build checks every read).
  ds_set_u8(kDefaultFont + 9, 255);
  select_font(kDefaultFont);
  render([] { draw_text("A~\x7f", 10, 10); });
}

// A font of height 0 draws no glyph and has no ink: the circled C then
// stands on the pen's row.
TEST_F(Fonts, FontOfHeightZero) {
  ds_set_u8(kDefaultFont + 6, 0);
  select_font(kDefaultFont);
  EXPECT_EQ(ink_count(render([] { draw_text("AHx", 10, 20); })), 0);
  const Page circle = render([] { draw_text("\xC2\xA9", 10, 20); });
  EXPECT_EQ(ink_count(circle), 23);
  EXPECT_EQ(pixel(circle, 12, 14), 15);  // top row
  EXPECT_EQ(pixel(circle, 12, 20), 15);  // bottom row, on the pen's row
}

}  // namespace
