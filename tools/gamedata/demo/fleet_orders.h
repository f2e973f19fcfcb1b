// The fleet order's texts in the demo: the title over the fleet picker and the
// two messages for fleets that have already sailed this year.
#pragma once
#include "gamedata/image_builder.h"

namespace gamedata {

void write_demo_fleet_order_texts(ImageBuilder& image);

}  // namespace gamedata
