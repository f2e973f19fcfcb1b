#include "campaign/campaign_loop.h"

#include <cstring>

#include "engine/archive.h"
#include "engine/display.h"
#include "engine/input.h"
#include "engine/sprites.h"

// Stand-in until the map loop lands: the demo picture (over a test pattern of
// the palette, which shows where it is missing) with the mouse cursor, until
// the window is closed.
void run_campaign() {
  for (int y = 0; y < kScreenHeight; ++y)
    for (int x = 0; x < kScreenWidth; ++x)
      back_buffer[y * kScreenWidth + x] = static_cast<uint8_t>((y / 12) * 16 + x / 20);
  Archive archive;
  if (open_archive(archive, "ZELK")) {
    uint8_t* previous = draw_target;
    draw_target = back_buffer;
    draw_picture_file(archive, "demo.vtp");
    draw_target = previous;
    close_archive(archive);
  }
  std::memcpy(vga_screen, back_buffer, kPageSize);
  while (!quit_requested) present_with_cursor();
}
