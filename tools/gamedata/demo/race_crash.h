// The demo race's crash: the overturned chariot, the driver who gets up and
// leaves, and the two tables of frames and offsets the ending plays.
#pragma once
#include <vector>

#include "gamedata/image_builder.h"
#include "gamedata/picture_builder.h"

namespace gamedata {

// The overturned chariot seen from above, drawn into p with its top-left at (x, y).
void paint_wreck(Picture& p, int x, int y);
// The bank "crs": frames 0..29 as the crash ending uses them.
std::vector<Picture> crash_bank_frames();
void write_demo_race_crash(ImageBuilder& image);

}  // namespace gamedata
