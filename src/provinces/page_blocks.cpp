/*
 * Fills a clipped rectangle only when its row range is not empty. Copies a rectangle between two
 * screen-sized pages pixel by pixel, skipping each pixel whose source or target lies off the page.
 */
#include "provinces/page_blocks.h"

#include "engine/boxes.h"
#include "engine/display.h"

void fill_rows(uint8_t colour, int x0, int y0, int x1, int y1) {
  if (y0 <= y1) fill_clipped(colour, x0, y0, x1, y1);
}

void copy_block(const uint8_t* from, uint8_t* to, int x0, int y0, int x1, int y1, int to_x, int to_y) {
  for (int y = y0; y <= y1; ++y) {
    const int ty = to_y + (y - y0);
    if (y < 0 || y >= kScreenHeight || ty < 0 || ty >= kScreenHeight) continue;
    for (int x = x0; x <= x1; ++x) {
      const int tx = to_x + (x - x0);
      if (x < 0 || x >= kScreenWidth || tx < 0 || tx >= kScreenWidth) continue;
      to[ty * kScreenWidth + tx] = from[y * kScreenWidth + x];
    }
  }
}
