// The demo map: the picture "map.vtp" and the image tables that must agree
// with it (hit-test rows, fill seeds, icon anchors, neighbours, distances to
// Rome, the buttons), all derived from the world layout.
#pragma once
#include <cstdint>

#include "engine/bytes.h"
#include "engine/rect.h"
#include "gamedata/image_builder.h"
#include "gamedata/picture_builder.h"
#include "gamedata/demo/world_layout.h"

namespace gamedata {

constexpr const char* kMapArchive = "MMAP";
constexpr const char* kMapPictureName = "map.vtp";

// The buttons' texts stand at row y0 + 4 and the font sets its capitals a
// row lower, so a box 18 rows deep keeps them (descenders too) a row clear
// of its inner frame at y1 - 3.
constexpr Rect kDemoEndTurnButton{8, 179, 76, 196};
constexpr Rect kDemoMenuButton{232, 179, 311, 196};

// The picture: positions in their colours, a dark line where two meet, the
// two-letter labels, and the strip for the buttons.
Picture world_map_picture(const MapGeometry& geometry);
// Row y of the hit test as runs {value, length}; runs longer than 255 are split.
Bytes map_row_runs(const MapGeometry& geometry, int y);
// map_rows (identical rows share one run list), seeds, anchors, neighbours,
// distances, buttons, the end-turn label and the notice.
void write_map_tables(ImageBuilder& image, const MapGeometry& geometry);

}  // namespace gamedata
