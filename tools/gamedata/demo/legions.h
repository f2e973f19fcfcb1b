// The demo's legion menu: its two menus, the names new legions take, the
// prices and limits, and the messages.
#pragma once
#include <cstdint>

#include "gamedata/image_builder.h"

namespace gamedata {

// The price of a full army of each type.
constexpr uint8_t kDemoArmyPrices[3] = {100, 160, 240};

void write_demo_legions(ImageBuilder& image);

}  // namespace gamedata
