// The demo's game menu, difficulty menus, save-slot menu, their texts, and
// the new-game image "newgame.lzw".
#pragma once
#include "engine/bytes.h"
#include "gamedata/archive_writer.h"
#include "gamedata/image_builder.h"

namespace gamedata {

constexpr const char* kDemoSaveTitle = "SAVE A GAME";
constexpr const char* kDemoSavePrompt = "TYPE A NAME, THEN ENTER";
constexpr const char* kDemoLoadTitle = "LOAD A GAME";
constexpr const char* kDemoSaveFailed = "THE GAME COULD NOT BE SAVED";
constexpr const char* kDemoSlotEmpty = "THAT SLOT IS EMPTY";
constexpr const char* kDemoLoadFailed = "THE GAME COULD NOT BE LOADED";
constexpr const char* kDemoDefaultDescription = "A SAVED CAMPAIGN";
constexpr const char* kDemoQuitQuestion = "END THE CAMPAIGN?";

// The menus of the game menu with their texts, the level names and the
// starting difficulty (normal for every activity).
void write_demo_game_menus(ImageBuilder& image);

// "newgame.lzw" (packed) for the main archive: the image's starting state
// through its save table.
void add_new_game_member(ArchiveBuilder& zelk, const Bytes& image);

}  // namespace gamedata
