// The colour sets of the image (colour_remap, DS:0x60C0): 16 palette indices
// per set, through which every 4-bit picture, sprite and text is drawn.
#pragma once
#include <cstdint>

#include "gamedata/image_builder.h"

namespace gamedata {

// Set 0: the basic colours 0..15 as the texts take them; set 1: the greys
// 16..31 (17 is sand, the race track's; no picture or text draws it through
// set 1), but its colour 12 is the raised box's grey 26; sets 2..15: the
// palette's ramps (set s, colour c -> 32 + 16 * (s - 2) + c); set 16: the
// basic colours as the pictures take them.
constexpr int kDemoColourSets = 17;
// The set of every demo picture and sprite drawn in the basic colours. The
// texts need set 0 and the palette's dark grey 8 darker than a picture
// wants them (to read on the panels' grey), so the pictures keep their own.
constexpr uint8_t kDemoPictureSet = 16;
uint8_t demo_colour_index(int set, int colour);
void write_colour_remap(ImageBuilder& image);

}  // namespace gamedata
