// The demo's prompt line, question menu and story captions.
#pragma once
#include <cstdint>

#include "gamedata/image_builder.h"

namespace gamedata {

// The story captions the intro and the ending show: 19 caption records.
constexpr uint16_t kStoryCaptions = 0x6A6E;
constexpr int kStoryCaptionCount = 19;

constexpr const char* kDemoPrompt = "PRESS A KEY";

// The prompt text and its pointer, yes_no_menu with its two items, and the
// story caption records.
void write_demo_menus(ImageBuilder& image);

}  // namespace gamedata
