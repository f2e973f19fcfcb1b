// The move order's texts in the demo: the question before boarding a fleet
// that cannot take every man, and the fragments of the horde notice.
#pragma once
#include "gamedata/image_builder.h"

namespace gamedata {

constexpr const char* kDemoBoardingQuestion = " men would stay behind.\nBoard all the same?";

void write_demo_move_texts(ImageBuilder& image);

}  // namespace gamedata
