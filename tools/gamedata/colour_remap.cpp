/*
 * Writes sixteen 16-entry colour sets into the image at the colour remap offset.
 */
#include "gamedata/colour_remap.h"

namespace gamedata {

namespace {
constexpr uint16_t kColourRemap = 0x60C0;
constexpr int kSets = 16;
}  // namespace

void write_colour_remap(ImageBuilder& image) {
  uint8_t sets[kSets * 16];
  // Each entry holds its own position, so set s colour c maps to palette index s * 16 + c.
  for (int i = 0; i < kSets * 16; ++i) sets[i] = static_cast<uint8_t>(i);
  image.bytes(kColourRemap, sets, sizeof sets);
}

}  // namespace gamedata
