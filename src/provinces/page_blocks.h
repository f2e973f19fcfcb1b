// Rectangles of the 320 x 200 pages: fills that do nothing when the clip
// leaves no rows, and copies of a block from one page to another.
#pragma once
#include <cstdint>

// Fills columns x0..x1 of rows y0..y1 of draw_target under the row clip;
// nothing when y0 > y1.
void fill_rows(uint8_t colour, int x0, int y0, int x1, int y1);
// Copies columns x0..x1 of rows y0..y1 of `from` to the same size at
// (to_x, to_y) of `to`; the parts outside either page are skipped.
void copy_block(const uint8_t* from, uint8_t* to, int x0, int y0, int x1, int y1, int to_x, int to_y);
inline void copy_block(const uint8_t* from, uint8_t* to, int x0, int y0, int x1, int y1) {
  copy_block(from, to, x0, y0, x1, y1, x0, y0);
}
