#include "campaign/story_screens.h"

#include "engine/display.h"
#include "engine/ds_image.h"

// Rewrites five VGA palette entries from two word tables, keeping only each index's low byte and
// each channel's low 6 bits.
void restore_cycle_colours() {
  for (int k = 0; k < 5; ++k) {
    const uint8_t entry = static_cast<uint8_t>(ds_u16(static_cast<uint16_t>(kCycleIndices + 2 * k)));
    const uint16_t colour = static_cast<uint16_t>(kCycleColours + 6 * k);
    for (int c = 0; c < 3; ++c)
      vga_palette[entry][c] = static_cast<uint8_t>(ds_u16(static_cast<uint16_t>(colour + 2 * c)) & 0x3F);
  }
}
