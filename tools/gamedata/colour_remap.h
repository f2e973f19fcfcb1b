// The colour sets of the image (colour_remap): 16 palette indices per set,
// through which text and 4-bit pictures are drawn.
#pragma once
#include "gamedata/image_builder.h"

namespace gamedata {

// Sixteen sets that cover the demo palette in order: colour c of set s is
// palette index s * 16 + c.
void write_colour_remap(ImageBuilder& image);

}  // namespace gamedata
