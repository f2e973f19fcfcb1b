// The demo's land battle: the battle tables, menus and texts of the image, and
// the archive "BATL" with the battlefields, the sprite sets of every kind of
// troops (the northern foes' too) and "tactics.lzw".
#pragma once
#include "engine/bytes.h"
#include "gamedata/archive_writer.h"
#include "gamedata/image_builder.h"

namespace gamedata {

void write_demo_land_battle(ImageBuilder& image);
void add_land_battle_members(ArchiveBuilder& batl);
// The tactics member: moves for the deployment slots of every formation.
Bytes demo_tactics_table();

}  // namespace gamedata
