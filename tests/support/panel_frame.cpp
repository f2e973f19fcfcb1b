/*
 * Draws into vga_screen over a known fill and checks where the ink went. page_after fills the page
 * with 255, makes it the draw target and returns a copy. ink_box and expect_clear_of_frame read
 * such copies; expect_clear_of_frame compares a panel page with a page drawn on top of it.
 * set_status_panel_state derives a province's state and the rank from one counter.
 */
#include "panel_frame.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>

#include "engine/display.h"
#include "engine/menus.h"
#include "world/campaign_state.h"

namespace testing_support {

namespace {

// The frame lines of the demo's panel art, from the panel's corner: a brown
// line round a gilt one, a stud over each corner and the red band over the
// title row (columns, rows inclusive).
constexpr Rect kBrownLine{1, 1, 149, 119};
constexpr Rect kGiltLine{3, 3, 147, 117};
constexpr Rect kTitleBand{12, 5, 138, 5};

bool on_outline(const Rect& r, int x, int y) {
  const bool in = x >= r.x0 && x <= r.x1 && y >= r.y0 && y <= r.y1;
  // True only on the rectangle's border, not inside it.
  return in && (x == r.x0 || x == r.x1 || y == r.y0 || y == r.y1);
}

}  // namespace

std::vector<uint8_t> page_after(const std::function<void()>& draw) {
  // Colour 255 marks untouched pixels, so any other value was drawn.
  std::memset(vga_screen, 255, kPageSize);
  draw_target = vga_screen;
  draw();
  return {vga_screen, vga_screen + kPageSize};
}

void set_status_panel_state(int p, int k) {
  Province province(p);
  // One counter cycles the status over 5 values and loyalty and training over 0, 25, 50 and 75: k
  // = 6 gives status 1 and loyalty 50.
  province.set_status(static_cast<uint8_t>(k % 5));
  province.set_revolt_margin(0);
  province.set_unrest(0);
  province.set_loyalty(static_cast<int8_t>(25 * (k % 4)));
  province.set_troop_training(static_cast<uint8_t>(25 * (k % 4)));
  set_rank(static_cast<uint8_t>(k));
}

Rect ink_box(const std::function<void()>& draw) {
  const std::vector<uint8_t> page = page_after(draw);
  // The box starts inverted so the first ink pixel sets all four edges; with no ink it stays
  // inverted, with x0 greater than x1.
  Rect box{kScreenWidth, kScreenHeight, -1, -1};
  for (int y = 0; y < kScreenHeight; ++y)
    for (int x = 0; x < kScreenWidth; ++x) {
      if (page[static_cast<size_t>(y * kScreenWidth + x)] == 255) continue;
      box.x0 = static_cast<int16_t>(std::min<int>(box.x0, x));
      box.y0 = static_cast<int16_t>(std::min<int>(box.y0, y));
      box.x1 = static_cast<int16_t>(std::max<int>(box.x1, x));
      box.y1 = static_cast<int16_t>(std::max<int>(box.y1, y));
    }
  return box;
}

void expect_clear_of_frame(const std::vector<uint8_t>& panel, const std::vector<uint8_t>& drawn, int x0, int y0,
                           const std::string& what) {
  // A frame pixel showing grey counts as missing, and grey never counts as frame when checking for
  // touches.
  const uint8_t grey = 26;
  // The art puts its lines where it means to.
  int missing = 0;
  // The panel spans 151 by 121 pixels from (x0, y0), matching the line rectangles' inclusive
  // extents; rows past the screen bottom are skipped.
  for (int y = y0; y < std::min(y0 + 121, kScreenHeight); ++y)
    for (int x = x0; x < x0 + 151; ++x) {
      const bool line = on_outline(kBrownLine, x - x0, y - y0) || on_outline(kGiltLine, x - x0, y - y0) ||
                        (y - y0 == kTitleBand.y0 && x - x0 >= kTitleBand.x0 && x - x0 <= kTitleBand.x1);
      missing += line && panel[y * kScreenWidth + x] == grey;
    }
  EXPECT_EQ(missing, 0) << what << ": frame pixels not where the art means them";
  auto frame = [&panel](int x, int y) {
    if (x < 0 || y < 0 || x >= kScreenWidth || y >= kScreenHeight) return false;
    const uint8_t c = panel[y * kScreenWidth + x];
    return c != 255 && c != grey;
  };
  int touching = 0;
  for (int y = 0; y < kScreenHeight; ++y)
    for (int x = 0; x < kScreenWidth; ++x) {
      // Only pixels the second drawing changed are checked; a change next to any frame pixel,
      // diagonals included, counts as touching.
      if (drawn[y * kScreenWidth + x] == panel[y * kScreenWidth + x]) continue;
      bool near = false;
      for (int dy = -1; dy <= 1; ++dy)
        for (int dx = -1; dx <= 1; ++dx) near = near || frame(x + dx, y + dy);
      // At most five failures are listed; the total is checked below.
      if (near && touching++ < 5) ADD_FAILURE() << what << ": ink at " << x << "," << y << " touches the frame";
    }
  EXPECT_EQ(touching, 0) << what;
}

}  // namespace testing_support
