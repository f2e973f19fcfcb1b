// The demo's province and Rome screen: the two menus, unrest relief, the
// games menu and their messages.
#pragma once
#include "gamedata/image_builder.h"

namespace gamedata {

void write_demo_province_screen(ImageBuilder& image);

}  // namespace gamedata
