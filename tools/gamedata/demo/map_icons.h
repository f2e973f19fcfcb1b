// The map icons of the start-up bank "INIT", frames 1..8 after the cursor:
// legions on land and at sea, hordes, fleets, the move and destination
// markers.
#pragma once
#include "gamedata/sprite_builder.h"

namespace gamedata {

void add_map_icons(SpriteBankBuilder& init);

}  // namespace gamedata
