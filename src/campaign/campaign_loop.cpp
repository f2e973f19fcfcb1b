#include "campaign/campaign_loop.h"

#include "campaign/strategic_map.h"
#include "engine/input.h"

// Stand-in until the map loop lands: the strategic map of the current state
// with the mouse cursor, until the window is closed.
void run_campaign() {
  cursor_clamp_x = 1;
  cursor_clamp_y = 1;
  draw_strategic_map();
  while (!quit_requested) present_with_cursor();
}
