// The demo's intro: the founder's picture, the title, the world, the eight
// opening lines, the story captions (shared with the ending), the closing
// text and the colours the title cycles through.
#pragma once
#include <string_view>

#include "gamedata/archive_writer.h"
#include "gamedata/image_builder.h"
#include "gamedata/picture_builder.h"

namespace gamedata {

// The first opening line and the first caption's title, for tests.
constexpr std::string_view kDemoFirstIntroLine = "Long ago, by the river Tiber,";
constexpr std::string_view kDemoClosingText = "Now Rome needs a governor.\n\nThe year is 275 BC.";

void write_demo_intro_texts(ImageBuilder& image);
// "romulus.vtp", "title.vtp" and "world.lzw".
void add_intro_members(ArchiveBuilder& minit);

Picture demo_founder_picture();
Picture demo_title_picture();
Bytes demo_world_picture();

}  // namespace gamedata
