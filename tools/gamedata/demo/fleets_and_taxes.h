// The demo's fleet purchase (ship types, prices, the quantity box, the fleet
// limits, the messages) and the two tax-rate menus.
#pragma once
#include "gamedata/image_builder.h"
#include "gamedata/sprite_builder.h"

namespace gamedata {

void write_demo_fleets_and_taxes(ImageBuilder& image);
// Frames 12 and 13 of "INIT": one ship more, one ship less.
void add_purchase_buttons(SpriteBankBuilder& init);

}  // namespace gamedata
