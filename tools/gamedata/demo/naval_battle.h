// The demo's naval battle: the rule tables, menus and texts of the image, and
// the archives "NAVL" (the sea picture and the oars) and "MNAVAL" (hulls, hull
// shapes, effects, boarding, intro, sinking ships and survivors). Every
// picture and hull shape comes from one geometry of the three ship types.
#pragma once
#include "engine/archive.h"
#include "gamedata/archive_writer.h"
#include "gamedata/image_builder.h"

namespace gamedata {

void write_demo_naval_tables(ImageBuilder& image);
void add_navl_members(ArchiveBuilder& navl);
void add_mnaval_members(ArchiveBuilder& mnaval);

// Both archives' members in one archive held in memory, for tools that run
// the battle without a game directory.
bool open_demo_naval_archive(Archive& archive);

// The hull-shapes member (five signed-byte tables).
Bytes demo_hull_shapes();

}  // namespace gamedata
