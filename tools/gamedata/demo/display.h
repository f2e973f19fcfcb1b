// The demo's pictures and sprite banks and the image tables they are drawn
// and saved through.
#pragma once
#include "gamedata/archive_writer.h"
#include "gamedata/image_builder.h"
#include "gamedata/picture_builder.h"

namespace gamedata {

// A full-screen packed picture in the main archive "ZELK", which the tests
// load as a sprite.
constexpr const char* kDemoPictureName = "demo.vtp";

// The picture layers of a colour-26 panel ("MMENU"): their size from the
// panel's corner, and the row of the red rule over the title row.
constexpr int kPanelLayersWidth = 151, kPanelLayersHeight = 121;
constexpr int kPanelRuleRow = 5;
// The row, from the panel's corner, that a menu's first label takes: a
// line's room under the title.
constexpr int kPanelFirstItemRow = 22;

// colour_remap, the save block table and the save tag.
void write_display_tables(ImageBuilder& image);
// The mouse cursor: an arrow of 11 x 16 with its hot spot at the tip.
Picture demo_cursor();
// "INIT" (frame 0 the cursor, then map icons) and "INIT2" for "MINIT".
void add_start_up_banks(ArchiveBuilder& minit);
// "MMENU" and the demo picture for "ZELK".
void add_display_members(ArchiveBuilder& zelk);

}  // namespace gamedata
