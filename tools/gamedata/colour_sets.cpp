#include "gamedata/colour_sets.h"

#include "engine/sprites.h"

namespace gamedata {

uint8_t demo_colour_index(int set, int colour) {
  if (set == 0) return static_cast<uint8_t>(colour);
  // The save editor wipes the slot menu's title by writing it again in set 1's
  // colour 12, so that colour is the raised box's grey.
  if (set == 1) return static_cast<uint8_t>(colour == 12 ? 26 : 16 + colour);
  return static_cast<uint8_t>(32 + 16 * (set - 2) + colour);
}

void write_colour_remap(ImageBuilder& image) {
  uint8_t table[kDemoColourSets * 16];
  for (int s = 0; s < kDemoColourSets; ++s)
    for (int c = 0; c < 16; ++c) table[s * 16 + c] = demo_colour_index(s, c);
  image.bytes(kColourRemap, table, sizeof table);
}

}  // namespace gamedata
