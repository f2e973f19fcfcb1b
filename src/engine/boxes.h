// Raised boxes and picture panels, and the page-rectangle save and restore of
// modal boxes. Boxes write palette indices as they stand, under the row clip.
#pragma once
#include <cstdint>

#include "engine/rect.h"

// The palette indices of boxes, frames and panels.
constexpr uint8_t kDarkEdge = 0;
constexpr uint8_t kGreyLine = 8;
constexpr uint8_t kLightEdge = 15;
constexpr uint8_t kPanelFill = 26;

// The current fill and line colour; some screens read it after a box is drawn.
extern uint16_t draw_colour;

// One pixel of draw_target, when it lies in the columns and rows of the clip.
void put_clipped_pixel(int32_t x, int32_t y, uint8_t colour);
// Row y over the columns between xa and xb (either order), clipped.
void draw_row_run(uint8_t colour, int32_t y, int32_t xa, int32_t xb);
// Column x over the rows between ya and yb (either order), clipped.
void draw_column_run(uint8_t colour, int32_t x, int32_t ya, int32_t yb);
// The rectangle between two corners given in any order, clipped.
void fill_clipped(uint8_t colour, int32_t xa, int32_t ya, int32_t xb, int32_t yb);
// Columns left..right over rows top..bottom, clipped. A range whose end lies
// before its start is empty and fills nothing, which a bottom taken from the
// row clip needs: rows 187..185 are none, not rows 185..187.
void fill_range_clipped(uint8_t colour, int32_t left, int32_t top, int32_t right, int32_t bottom);

// A raised box with inclusive corners (x0, y0) and (x1, y1): the fill, grey
// side lines, a dark bottom and a light top edge; style bit 0 adds an inner
// frame three pixels inside. draw_colour is 15 afterwards.
void draw_bevel_box(uint8_t fill, int32_t x0, int32_t y0, int32_t x1, int32_t y1, uint8_t style = 0);
inline void draw_bevel_box(uint8_t fill, Rect box, uint8_t style = 0) {
  draw_bevel_box(fill, box.x0, box.y0, box.x1, box.y1, style);
}

// A colour-26 panel at (x, y) with frames 0..3 of picture_layers over it.
void draw_picture_panel(int32_t x, int32_t y);

// A modal box keeps what it covers: the part of `box` on the screen is copied
// from vga_screen into the same place of back_buffer, and back again.
void save_screen_rect(Rect box);
void restore_screen_rect(Rect box);
