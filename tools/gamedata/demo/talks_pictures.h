// The pictures of the talks in the demo: Rome's strip, skies, backgrounds and
// foregrounds of the provinces, the leaders, the panel decorations and the
// pictures of province 2's scenes.
#pragma once
#include "gamedata/archive_writer.h"

namespace gamedata {

constexpr int kDemoBackgrounds = 4;  // "negbgA" .. "negbgD"

void add_talks_pictures(ArchiveBuilder& mnego);

}  // namespace gamedata
