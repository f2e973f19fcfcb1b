// The screens the end of turn calls: the land battle, the message box and the
// map redraw. The defaults are the game's own; tests put recorders in.
#pragma once
#include <functional>
#include <string_view>

#include "battles/land_battle.h"
#include "world/strategic_map.h"
#include "engine/message_box.h"

struct EndOfTurnCallouts {
  // True when the player's army won; horde slot 255 is the province's own troops.
  std::function<bool(int province, int army_slot, int horde_slot)> land_battle = run_land_battle;
  std::function<void(std::string_view text)> show_message = show_message_box;
  std::function<void()> redraw_map = draw_strategic_map;
};
