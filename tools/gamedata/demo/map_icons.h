// The map icons of the start-up bank "INIT", frames 1..8 after the cursor:
// legions on land and at sea, hordes, fleets, the move and destination
// markers.
#pragma once
#include "gamedata/sprite_builder.h"

namespace gamedata {

// Every icon is a square of 2 * kMapIconHalf + 1 pixels about its anchor.
constexpr int kMapIconHalf = 4;

void add_map_icons(SpriteBankBuilder& init);

}  // namespace gamedata
