// Raised boxes, picture panels and the save and restore of a box's rectangle.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/boxes.h"
#include "engine/colour_remap.h"
#include "screen_fixture.h"
#include "support/frame_fixture.h"
#include "support/harness.h"

namespace {

using BevelBox = ScreenFixture;
using PicturePanel = ScreenFixture;
using ScreenRect = ScreenFixture;

// The colours of rows y0..y1, columns x0..x1 of the screen.
std::vector<std::vector<int>> area(int x0, int y0, int x1, int y1) {
  // Rows are collected top to bottom and columns left to right, so the result compares directly
  // with a literal table.
  std::vector<std::vector<int>> rows;
  for (int y = y0; y <= y1; ++y) {
    std::vector<int> row;
    for (int x = x0; x <= x1; ++x) row.push_back(vga_screen[y * kScreenWidth + x]);
    rows.push_back(row);
  }
  return rows;
}

// This value is not one the boxes draw, so any pixel still holding it was left untouched.
constexpr int kBg = 99;  // the page before the box

TEST_F(BevelBox, OnePixelBoxIsOverdrawnByItsLaterSteps) {
  std::memset(vga_screen, kBg, kPageSize);
  // The arguments are colour, the corners x0, y0, x1, y1, and style; with both corners at (10,10),
  // the edge rows y1 - 1 and y0 + 1 fall outside the one-pixel fill and are drawn anyway.
  draw_bevel_box(26, 10, 10, 10, 10, 0);
  const std::vector<std::vector<int>> want = {
      {kBg, kBg, kBg, kBg, kBg},  // row 8
      {kBg, 0, 0, 0, kBg},        // row 9: the dark edge of row y1 - 1
      {kBg, 8, 15, 8, kBg},       // row 10
      {kBg, 15, 15, 15, kBg},     // row 11: the light edge of row y0 + 1
      {kBg, kBg, kBg, kBg, kBg},
  };
  EXPECT_EQ(area(8, 8, 12, 12), want);
  // The light colour is the last one drawn, so draw_colour is left at 15.
  EXPECT_EQ(draw_colour, 15);
}

TEST_F(BevelBox, EdgesSideLinesAndInnerFrame) {
  std::memset(vga_screen, kBg, kPageSize);
  draw_bevel_box(26, 20, 30, 40, 50, 1);
  struct Case {
    const char* what;
    int x, y, colour;
  } cases[] = {
      {"light top edge", 30, 30, 15},       {"light second row", 30, 31, 15},
      {"second row ends inside", 20, 31, 8}, {"top-left corner", 20, 30, 15},
      {"dark bottom edge", 30, 50, 0},      {"dark row above it", 30, 49, 0},
      {"bottom-right corner", 40, 50, 0},   {"left side", 20, 40, 8},
      {"left side inner", 21, 40, 8},       {"right side", 40, 40, 8},
      {"right side inner", 39, 40, 8},      {"fill", 22, 40, 26},
      {"inner frame left", 23, 40, 8},      {"inner frame right", 37, 40, 8},
      {"inner frame top", 30, 33, 8},       {"inner frame bottom", 30, 47, 8},
      {"inside the frame", 30, 40, 26},     {"outside", 41, 40, kBg},
      {"above", 30, 29, kBg},
  };
  for (const Case& c : cases) EXPECT_EQ(pixel(c.x, c.y), c.colour) << c.what;

  std::memset(vga_screen, kBg, kPageSize);
  draw_bevel_box(26, 20, 30, 40, 50, 0);
  // With style 0, column 23 keeps the fill colour instead of the inner frame.
  EXPECT_EQ(pixel(23, 40), 26) << "no inner frame without style bit 0";
}

TEST_F(BevelBox, ReversedCornersFillTheSameAreaWithTheLightEdgeOnTheFirstCorner) {
  std::memset(vga_screen, kBg, kPageSize);
  // The corners are given reversed, so the light edge goes on row 50, the first y0, and the dark
  // edge on row 30.
  draw_bevel_box(26, 40, 50, 20, 30, 0);
  for (int y = 30; y <= 50; ++y)
    for (int x = 20; x <= 40; ++x) ASSERT_NE(pixel(x, y), kBg) << x << "," << y;
  EXPECT_EQ(pixel(30, 40), 26);
  EXPECT_EQ(pixel(30, 50), 15);  // row y0 as given
  EXPECT_EQ(pixel(30, 51), 15);  // and y0 + 1, now outside the fill
  EXPECT_EQ(pixel(30, 30), 0);   // row y1 as given
  EXPECT_EQ(pixel(30, 29), 0);
}

TEST_F(BevelBox, KeepsToTheRowClip) {
  std::memset(vga_screen, kBg, kPageSize);
  // With this clip, rows above 61 stay untouched even though the box starts at row 40.
  top_panel_clip = 1;
  draw_bevel_box(26, 10, 40, 100, 80, 1);
  for (int y = 0; y < 61; ++y)
    for (int x = 0; x < kScreenWidth; ++x) ASSERT_EQ(pixel(x, y), kBg) << x << "," << y;
  EXPECT_EQ(pixel(50, 61), 26);
  EXPECT_EQ(pixel(10, 61), 8);
  EXPECT_EQ(pixel(50, 80), 0);

  top_panel_clip = 0;
  clip_bottom = 150;
  std::memset(vga_screen, kBg, kPageSize);
  // The box is clipped on the left, right and bottom, so only rows 140 through 150 of columns 0
  // through 319 change.
  draw_bevel_box(26, -30, 140, 400, 260, 1);  // off three edges of the screen
  EXPECT_EQ(pixel(0, 140), 15);
  EXPECT_EQ(pixel(319, 150), 26);
  EXPECT_EQ(pixel(160, 151), kBg);
}

// A range fill takes its ends as given: an end before its start is an empty
// range, also when the clip cuts the bottom short, while the corner fill
// orders its corners first.
TEST_F(BevelBox, ARangeFillWithItsEndBeforeItsStartFillsNothing) {
  struct Case {
    const char* what;
    int left, top, right, bottom;
    int filled;  // pixels of colour 26 afterwards
  } cases[] = {
      {"rows 187..185 under the clip at 185", 0, 187, 319, 199, 0},
      {"rows 180..199 cut at the clip", 0, 180, 319, 199, 6 * 320},
      {"columns 20..10", 20, 100, 10, 110, 0},
      {"rows 110..100", 10, 110, 20, 100, 0},
      {"one pixel", 5, 5, 5, 5, 1},
  };
  clip_bottom = 185;
  for (const Case& c : cases) {
    std::memset(vga_screen, kBg, kPageSize);
    // The bottom is cut to the clip before the call: rows 180 through 185 give 6 × 320 = 1920
    // pixels, while 187 through 185 give none.
    fill_range_clipped(26, c.left, c.top, c.right, std::min(c.bottom, int{clip_bottom}));
    int filled = 0;
    for (size_t i = 0; i < kPageSize; ++i) filled += vga_screen[i] == 26;
    EXPECT_EQ(filled, c.filled) << c.what;
  }
  std::memset(vga_screen, kBg, kPageSize);
  // Unlike the range fill, this corner fill takes its corners in either order.
  fill_clipped(26, 20, 110, 10, 100);
  EXPECT_EQ(pixel(15, 105), 26) << "the corner fill takes either order";
}

TEST_F(PicturePanel, FillsItsAreaAndDrawsFourLayersThroughTheirHotSpots) {
  std::memset(vga_screen, kBg, kPageSize);
  // Five one-pixel layers of colours 1..5, each with its own hot spot.
  std::vector<uint8_t> pixels(5);
  for (int k = 0; k < 5; ++k) {
    // Each layer's colour sits in the high nibble, (k + 1) << 4, so the colour_remap check below
    // can compare with layer k + 1.
    pixels[static_cast<size_t>(k)] = static_cast<uint8_t>((k + 1) << 4);
    SpriteFrame f = testing_support::frame_over(pixels, 1, 1, 1, 0);
    f.pixels = &pixels[static_cast<size_t>(k)];
    f.pixel_bytes = 1;
    // The panel at (84,40) puts layer k at 84 + 20 + k = 104 + k and 40 + 10 = 50, one column
    // apart for each layer.
    f.hot_x = static_cast<int16_t>(-20 - k);
    f.hot_y = -10;
    picture_layers.frames.push_back(f);
  }
  // The fill covers columns 88 through 230 and rows 43 through 153, as the checks below mark.
  draw_picture_panel(84, 40);
  EXPECT_EQ(draw_colour, 26);
  EXPECT_EQ(pixel(88, 43), 26);
  EXPECT_EQ(pixel(230, 153), 26);
  EXPECT_EQ(pixel(87, 43), kBg);
  EXPECT_EQ(pixel(88, 42), kBg);
  EXPECT_EQ(pixel(231, 153), kBg);
  EXPECT_EQ(pixel(230, 154), kBg);
  for (int k = 0; k < 4; ++k) EXPECT_EQ(pixel(104 + k, 50), colour_remap(0, k + 1)) << "layer " << k;
  EXPECT_EQ(pixel(108, 50), 26) << "a fifth layer is not drawn";
}

TEST_F(PicturePanel, WithoutLayersItIsPlain) {
  // The same fill shifted covers columns -6 through 136 and rows 153 through 263, cut to 0 through
  // 136 and 153 through 199.
  draw_picture_panel(-10, 150);  // partly off the screen
  EXPECT_EQ(pixel(0, 153), 26);
  EXPECT_EQ(pixel(136, 199), 26);
  EXPECT_EQ(pixel(137, 199), 0);
}

TEST_F(ScreenRect, SaveAndRestoreKeepToTheScreen) {
  fill_pattern();
  const std::vector<uint8_t> before = screen();
  // The rectangle reaches far past the top, bottom and left edges, so only columns 0 through 30 of
  // every row lie on screen.
  const Rect r{-40, -1000, 30, 1000};
  save_screen_rect(r);
  for (int y = 0; y < kScreenHeight; ++y) {
    EXPECT_EQ(back_buffer[y * kScreenWidth + 30], before[static_cast<size_t>(y * kScreenWidth + 30)]);
    // Column 31 lies outside the rectangle, so its back_buffer bytes stay 0.
    EXPECT_EQ(back_buffer[y * kScreenWidth + 31], 0);
  }
  draw_bevel_box(26, r);
  // Restoring after the box has been drawn must give back the screen as it was before, byte for
  // byte.
  restore_screen_rect(r);
  EXPECT_EQ(screen(), before);
}

TEST_F(BevelBox, FrameOfNestedBoxes) {
  draw_bevel_box(26, 20, 20, 299, 179, 1);
  draw_bevel_box(26, 40, 40, 150, 100, 0);
  // The corners of this box are given with y reversed, 120 above 60, so the frame also covers the
  // reversed-corner path.
  draw_bevel_box(7, 170, 120, 280, 60, 1);
  testing_support::save_screen_png("bevel_boxes");
  EXPECT_TRUE(testing_support::screen_hash_is(0xAD9566F3B3B0AF90ull, "bevel_boxes"));
}

}  // namespace
