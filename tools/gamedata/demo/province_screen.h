// The demo's province and Rome screen: the two menus, unrest relief, the
// games menu and their messages.
#pragma once
#include <string>
#include <vector>

#include "gamedata/image_builder.h"
#include "gamedata/menu_builder.h"

namespace gamedata {

// The box of the screen's menu. Every menu the screen opens in its place
// stands in the same box, so the menu drawn again afterwards covers it whole
// and the status panel to its right is never touched.
constexpr Rect kPanelMenuBox{8, 79, 154, 192};

// A menu over the picture panel left of the status panels, one item a row,
// the first under the band of the panel's title row.
MenuSpec panel_menu(const std::vector<std::string>& labels, const std::string& hotkeys, int pitch = 12);

void write_demo_province_screen(ImageBuilder& image);

}  // namespace gamedata
