// The demo's status panels of the province and Rome screen: their texts, the
// fleet purchase menu with its ship pictures, and the four mood faces of
// "INIT2".
#pragma once
#include "gamedata/image_builder.h"
#include "gamedata/sprite_builder.h"

namespace gamedata {

void write_demo_province_panels(ImageBuilder& image);
// The ships of the fleet menu, frames 9..11 of "INIT", after the map icons.
void add_ship_pictures(SpriteBankBuilder& init);
// Faces from angry (frame 0) to content (frame 3).
void add_mood_faces(SpriteBankBuilder& init2);

}  // namespace gamedata
