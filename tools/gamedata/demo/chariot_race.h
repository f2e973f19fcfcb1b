// The demo's chariot race: the race tables, menus and texts of the image, the
// chariots' sprite trees, and the archive "MRACE" with its track, chariots,
// horses and parade.
#pragma once
#include "engine/archive.h"
#include "gamedata/archive_writer.h"
#include "gamedata/image_builder.h"

namespace gamedata {

void write_demo_chariot_race(ImageBuilder& image);
void add_mrace_members(ArchiveBuilder& mrace);
// "MRACE" in memory, for the fuzz target and the benchmark.
bool open_demo_race_archive(Archive& archive);

}  // namespace gamedata
