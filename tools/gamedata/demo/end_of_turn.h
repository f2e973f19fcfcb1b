// The demo's end-of-turn rules: rank thresholds and titles, the random events
// and the texts of revolts and events.
#pragma once
#include <cstdint>

#include "gamedata/image_builder.h"

namespace gamedata {

// The demo's eight prestige thresholds of the ranks 1..8.
extern const int16_t kDemoRankThresholds[8];

// Writes the rule tables and texts into the image. The rank titles are written
// only when nothing else has written them yet.
void write_demo_rules(ImageBuilder& image);

}  // namespace gamedata
