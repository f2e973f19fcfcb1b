/*
 * Draws the order prompt across the top of the screen after saving the rows it covers. It then
 * waits for input: held buttons must be released, and frames are presented until a key or a press
 * arrives.
 */
#include "provinces/order_prompt.h"

#include <algorithm>

#include "engine/boxes.h"
#include "engine/display.h"
#include "engine/fonts.h"
#include "engine/input.h"
#include "engine/text.h"

void draw_order_prompt(uint16_t header_text, int header_x, const std::function<void(int y)>& draw_row) {
  const int h = current_font().height(), g = current_font().line_gap();
  // The panel height covers two text lines, their gap and 12 pixels of border.
  const int bottom = g + 2 * h + 12;
  save_screen_rect({2, 0, 317, static_cast<int16_t>(std::min(bottom, kScreenHeight - 1))});
  draw_bevel_box(kPanelFill, 2, 0, 317, bottom, 1);
  text_colour = 0;
  draw_text(ds_text(header_text), header_x, 5);
  draw_row(h + g + 5);
}

OrderInput await_order_input() {
  present_until_released();
  uint32_t buttons = 0;
  int32_t key = 0;
  while ((key = present_with_cursor(&buttons)) == 0 && buttons == 0) {
  }
  // A press takes priority over a key in the same frame and reports key 0.
  return buttons != 0 ? OrderInput{0, true} : OrderInput{key, false};
}
