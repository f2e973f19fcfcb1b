/*
 * Draws clipped pixels, runs, filled rectangles, raised boxes and picture panels into draw_target,
 * and copies screen rectangles between vga_screen and back_buffer. The runs, the corner-order fill
 * and the boxes all end in fill_range_clipped, which clips columns to the page and rows to
 * first_row..last_row. draw_bevel_box paints in a fixed order, so later edges overwrite earlier
 * lines where they meet. The rectangle copies clip only to the page, not to the row clip.
 */
#include "engine/boxes.h"

#include <algorithm>
#include <cstring>

#include "engine/display.h"
#include "engine/sprites.h"

uint16_t draw_colour = 0;

namespace {

// The rows drawing may write: the row clip, and never below the page.
int first_row() { return clip_top(); }
// clip_bottom is signed and may be below clip_top, which makes every row range empty.
int last_row() { return std::min<int>(clip_bottom, kScreenHeight - 1); }

}  // namespace

void put_clipped_pixel(int32_t x, int32_t y, uint8_t colour) {
  if (x < 0 || x >= kScreenWidth || y < first_row() || y > last_row()) return;
  draw_target[y * kScreenWidth + x] = colour;
}

void fill_range_clipped(uint8_t colour, int32_t left, int32_t top, int32_t right, int32_t bottom) {
  left = std::max<int32_t>(left, 0);
  right = std::min<int32_t>(right, kScreenWidth - 1);
  top = std::max<int32_t>(top, first_row());
  bottom = std::min<int32_t>(bottom, last_row());
  // Only the columns are checked here; rows with top past bottom are skipped because the loop
  // never runs, e.g. top 61 from the clip and bottom 10 draws nothing.
  if (left > right) return;
  for (int32_t y = top; y <= bottom; ++y)
    std::memset(draw_target + y * kScreenWidth + left, colour, static_cast<size_t>(right - left + 1));
}

void fill_clipped(uint8_t colour, int32_t xa, int32_t ya, int32_t xb, int32_t yb) {
  // Corners are sorted first, so (10, 5) and (3, 2) fill columns 3..10 over rows 2..5.
  fill_range_clipped(colour, std::min(xa, xb), std::min(ya, yb), std::max(xa, xb), std::max(ya, yb));
}

void draw_row_run(uint8_t colour, int32_t y, int32_t xa, int32_t xb) { fill_clipped(colour, xa, y, xb, y); }

void draw_column_run(uint8_t colour, int32_t x, int32_t ya, int32_t yb) { fill_clipped(colour, x, ya, x, yb); }

void draw_bevel_box(uint8_t fill, int32_t x0, int32_t y0, int32_t x1, int32_t y1, uint8_t style) {
  fill_clipped(fill, x0, y0, x1, y1);

  draw_colour = kGreyLine;
  // Each side is two pixels thick, and the inner line starts and ends one row in from the outer
  // one.
  draw_column_run(kGreyLine, x0, y0, y1);
  draw_column_run(kGreyLine, x0 + 1, y0 + 1, y1 - 1);
  draw_column_run(kGreyLine, x1, y0, y1);
  draw_column_run(kGreyLine, x1 - 1, y0 + 1, y1 - 1);

  if (style & 1) {
    draw_column_run(kGreyLine, x0 + 3, y0 + 3, y1 - 3);
    draw_row_run(kGreyLine, y1 - 3, x0 + 3, x1 - 3);
    // The rows are given bottom to top, which draw_column_run accepts, so this matches the left
    // inner line.
    draw_column_run(kGreyLine, x1 - 3, y1 - 3, y0 + 3);
    draw_row_run(kGreyLine, y0 + 3, x0 + 3, x1 - 3);
  }

  // The edges go on rows y0 and y1 as given, so a box with its corners in the
  // reverse order still has its light edge on its first corner's row.
  draw_row_run(kDarkEdge, y1, x0, x1);
  // The dark and light edges come after the grey lines, so they overwrite the grey ends on their
  // rows; the light top, drawn last, wins where a low box's edges overlap.
  draw_row_run(kDarkEdge, y1 - 1, x0 + 1, x1 - 1);
  draw_colour = kLightEdge;
  draw_row_run(kLightEdge, y0, x0, x1);
  draw_row_run(kLightEdge, y0 + 1, x0 + 1, x1 - 1);
}

void draw_picture_panel(int32_t x, int32_t y) {
  draw_colour = kPanelFill;
  // The fill is inset from (x, y): columns x+4..x+146 and rows y+3..y+113, which is 143 by 111
  // pixels.
  fill_clipped(kPanelFill, x + 4, y + 3, x + 146, y + 113);
  // Fewer frames are drawn when picture_layers holds fewer than four.
  const size_t layers = std::min<size_t>(picture_layers.frame_count(), 4);
  for (size_t k = 0; k < layers; ++k) draw_frame(picture_layers.frames[k], x, y);
}

namespace {

void copy_screen_rect(uint8_t* to, const uint8_t* from, Rect box) {
  const int left = std::max<int>(box.x0, 0);
  const int right = std::min<int>(box.x1, kScreenWidth - 1);
  const int top = std::max<int>(box.y0, 0);
  const int bottom = std::min<int>(box.y1, kScreenHeight - 1);
  if (left > right) return;
  for (int y = top; y <= bottom; ++y) {
    // The same offset is used in both pages, so the rectangle lands where it came from.
    const size_t at = static_cast<size_t>(y * kScreenWidth + left);
    std::memcpy(to + at, from + at, static_cast<size_t>(right - left + 1));
  }
}

}  // namespace

void save_screen_rect(Rect box) { copy_screen_rect(back_buffer, vga_screen, box); }

void restore_screen_rect(Rect box) { copy_screen_rect(vga_screen, back_buffer, box); }
