// The demo palette "cmap.bin": 256 entries of 6-bit red, green, blue.
#pragma once
#include "engine/bytes.h"

namespace gamedata {

// 0..15 a basic set of colours, 16..31 greys (17 the race track's sand),
// then ramps of hues.
Bytes demo_palette();

}  // namespace gamedata
