// The demo's fleet purchase (ship types, prices, the quantity box, the fleet
// limits, the messages) and the two tax-rate menus.
#pragma once
#include "gamedata/image_builder.h"
#include "gamedata/sprite_builder.h"

namespace gamedata {

// The one name of each ship type, wherever a ship type is named: the purchase
// box, the fleet menu, the flagship menu and the fleets list. The menus take
// the first letter as the hotkey; the fleet menu's label is this one word.
constexpr const char* kDemoShipNames[3] = {"Light", "Medium", "Heavy"};

void write_demo_fleets_and_taxes(ImageBuilder& image);
// Frames 12 and 13 of "INIT": one ship more, one ship less.
void add_purchase_buttons(SpriteBankBuilder& init);

}  // namespace gamedata
