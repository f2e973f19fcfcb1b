// The demo's raider hordes: where and how often new hordes appear, and the
// texts of an attack on Rome and of a fleet cut off at sea.
#pragma once
#include <cstdint>

#include "gamedata/image_builder.h"

namespace gamedata {

// Spawn slot 0..7: the province the horde appears in, which is also its home.
extern const uint8_t kDemoSpawnProvinces[8];

void write_demo_hordes(ImageBuilder& image);

}  // namespace gamedata
