#include "gamedata/colour_sets.h"

#include "engine/sprites.h"

namespace gamedata {

uint8_t demo_colour_index(int set, int colour) {
  // Set 0 is the basic sixteen, but for the colours texts take on the panels'
  // mid grey, which are too light there: red (the talks' prompt, a routed
  // unit), brown (disabled menu items) and light blue (the player's words in
  // talks) take dark shades of their ramps.
  if (set == 0) {
    if (colour == 4) return demo_colour_index(2, 5);
    if (colour == 6) return demo_colour_index(3, 3);
    if (colour == 9) return demo_colour_index(10, 9);
    return static_cast<uint8_t>(colour);
  }
  // The save editor wipes the slot menu's title by writing it again in set 1's
  // colour 12, so that colour is the raised box's grey.
  if (set == 1) return static_cast<uint8_t>(colour == 12 ? 26 : 16 + colour);
  // The pictures' basic sixteen, their dark grey the grey ramp's entry 21,
  // from which both black and the figures drawn on it stand out.
  if (set == kDemoPictureSet) return static_cast<uint8_t>(colour == 8 ? 16 + 5 : colour);
  return static_cast<uint8_t>(32 + 16 * (set - 2) + colour);
}

void write_colour_remap(ImageBuilder& image) {
  uint8_t table[kDemoColourSets * 16];
  for (int s = 0; s < kDemoColourSets; ++s)
    for (int c = 0; c < 16; ++c) table[s * 16 + c] = demo_colour_index(s, c);
  image.bytes(kColourRemap, table, sizeof table);
}

}  // namespace gamedata
