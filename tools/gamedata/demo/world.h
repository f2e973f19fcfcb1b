// The demo world: names, the province, army, general, fleet and horde records
// in their starting state, the word and numeral tables, the rank thresholds
// and titles, and the texts and menus of the map, the reports and the army
// picker. The map tables come from the same layout (map_builder).
#pragma once
#include <cstdint>

#include "gamedata/archive_writer.h"
#include "gamedata/image_builder.h"

namespace gamedata {

// Starting state: Rome and its two northern neighbours Roman.
constexpr int kDemoRome = 0;
constexpr int kDemoCisalpina = 12;
constexpr int kDemoEtruria = 13;

void write_demo_world(ImageBuilder& image);
// The Roman numerals of the digit tables.
void write_numeral_tables(ImageBuilder& image);
// "map.vtp" for the archive "MMAP".
void add_map_members(ArchiveBuilder& mmap);

}  // namespace gamedata
