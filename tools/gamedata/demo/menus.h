// The demo's prompt line and question menu.
#pragma once
#include <cstdint>

#include "campaign/story_screens.h"
#include "gamedata/image_builder.h"

namespace gamedata {

// The story captions (written with the intro's texts) for the engine's tests.
using ::kStoryCaptions;
using ::kStoryCaptionCount;

constexpr const char* kDemoPrompt = "PRESS A KEY";

// The prompt text and its pointer, and yes_no_menu with its two items.
void write_demo_menus(ImageBuilder& image);

}  // namespace gamedata
