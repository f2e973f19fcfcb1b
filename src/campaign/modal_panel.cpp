/*
 * Saves and restores rectangles of the screen through back_buffer, and waits for a press framed by
 * two releases, so a button still held on entry does not count as the press.
 */
#include "campaign/modal_panel.h"

#include <algorithm>
#include <cstring>

#include "engine/display.h"
#include "engine/input.h"

namespace {

void copy_area(uint8_t* to, const uint8_t* from, int x0, int y0, int x1, int y1) {
  // Swapped corners are sorted and clamped; a rectangle wholly off-screen horizontally copies
  // nothing.
  int left = std::max(std::min(x0, x1), 0), right = std::min(std::max(x0, x1), kScreenWidth - 1);
  if (left > right) return;
  for (int y = std::max(y0, 0); y <= std::min(y1, kScreenHeight - 1); ++y) {
    size_t at = static_cast<size_t>(y) * kScreenWidth + static_cast<size_t>(left);
    std::memcpy(to + at, from + at, static_cast<size_t>(right - left + 1));
  }
}

void wait_for_release() {
  // quit_requested ends the wait too, so a closed window never leaves it looping.
  while (!quit_requested) {
    uint32_t buttons = 0;
    present_with_cursor(&buttons);
    if (buttons == 0) break;
  }
}

}  // namespace

void save_screen_area(int x0, int y0, int x1, int y1) { copy_area(back_buffer, vga_screen, x0, y0, x1, y1); }
void restore_screen_area(int x0, int y0, int x1, int y1) { copy_area(vga_screen, back_buffer, x0, y0, x1, y1); }

void wait_for_player() {
  wait_for_release();
  for (;;) {
    uint32_t buttons = 0;
    if (present_with_cursor(&buttons) != 0 || buttons != 0) break;
  }
  wait_for_release();
}
