// The demo's gladiator games: ten gladiators, the grade menu, the texts, the
// selection layout, the fighters' frame tables and the computer's moves, and
// the archive "MGLAD" with the arena, the portraits and the fighters.
#pragma once
#include "gamedata/archive_writer.h"
#include "gamedata/image_builder.h"

namespace gamedata {

void write_demo_gladiators(ImageBuilder& image);
void add_gladiator_members(ArchiveBuilder& mglad);

}  // namespace gamedata
