#include "campaign/campaign_loop.h"

#include "engine/display.h"
#include "engine/input.h"

// Stand-in until the map loop lands: a test pattern of the palette, shown
// until the window is closed.
void run_campaign() {
  for (int y = 0; y < kScreenHeight; ++y)
    for (int x = 0; x < kScreenWidth; ++x)
      vga_screen[y * kScreenWidth + x] = static_cast<uint8_t>((y / 12) * 16 + x / 20);
  while (!quit_requested) present_frame();
}
