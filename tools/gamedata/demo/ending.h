// The demo's ending: the texts of the career summary at their places and the
// text of the second box.
#pragma once
#include <string_view>

#include "gamedata/image_builder.h"

namespace gamedata {

constexpr std::string_view kDemoEndingText =
    "All the provinces of the world are Roman.\n"
    "The Senate and the people of Rome grant\n"
    "you a triumph through the streets\n"
    "of the city.";

void write_demo_ending_texts(ImageBuilder& image);

}  // namespace gamedata
