// The colour sets of the image (colour_remap, DS:0x60C0): 16 palette indices
// per set, through which every 4-bit picture, sprite and text is drawn.
#pragma once
#include <cstdint>

#include "gamedata/image_builder.h"

namespace gamedata {

// Set 0: the basic colours 0..15; set 1: the greys 16..31 (17 is sand, the
// race track's; no picture or text draws it through set 1), but its colour 12
// is the raised box's grey 26; sets 2..15: the palette's ramps (set s,
// colour c -> 32 + 16 * (s - 2) + c).
constexpr int kDemoColourSets = 16;
uint8_t demo_colour_index(int set, int colour);
void write_colour_remap(ImageBuilder& image);

}  // namespace gamedata
