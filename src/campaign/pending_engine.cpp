/*
 * Gives boxes and menus the least behaviour: a bevel box is a plain filled rectangle clipped to
 * the screen and the clip rows, menus return 255, and message boxes show nothing.
 */
#include "campaign/pending_engine.h"

#include <algorithm>

#include "engine/display.h"
#include "engine/ds_image.h"

namespace pending_engine {

uint16_t draw_colour = 15;

void draw_bevel_box(uint8_t fill, int x0, int y0, int x1, int y1, int) {
  for (int y = std::max(std::min(y0, y1), 0); y <= std::min(std::max(y0, y1), kScreenHeight - 1); ++y) {
    if (!row_in_clip(y)) continue;
    for (int x = std::max(std::min(x0, x1), 0); x <= std::min(std::max(x0, x1), kScreenWidth - 1); ++x)
      draw_target[y * kScreenWidth + x] = fill;
  }
  draw_colour = 15;
}

void show_message_box(std::string_view) {}

void draw_menu(uint16_t menu, int style) {
  // Only style 2 draws anything: a box filled with 26 over the four i16 corners at menu + 0 to +
  // 6.
  if (style == 2)
    draw_bevel_box(26, ds_i16(menu), ds_i16(static_cast<uint16_t>(menu + 2)), ds_i16(static_cast<uint16_t>(menu + 4)),
                   ds_i16(static_cast<uint16_t>(menu + 6)), 1);
}

void draw_menu_frames(uint16_t) {}
uint32_t run_menu(uint16_t) { return 255; }
void clear_menu_strip(uint16_t menu) { ds_set_u16(static_cast<uint16_t>(menu + 16), 0); }

}  // namespace pending_engine
