// The screens the end of turn calls: the land battle, the message box and the
// map redraw. The defaults are the game's own; tests put recorders in.
#pragma once
#include <functional>
#include <string_view>

#include "battles/land_battle.h"

// Does nothing until the message box is part of the engine.
void show_message_box_stand_in(std::string_view text);
// Does nothing until the strategic map is drawn by the campaign.
void draw_strategic_map_stand_in();

struct EndOfTurnCallouts {
  // True when the player's army won; horde slot 255 is the province's own troops.
  std::function<bool(int province, int army_slot, int horde_slot)> land_battle = run_land_battle;
  std::function<void(std::string_view text)> show_message = show_message_box_stand_in;
  std::function<void()> redraw_map = draw_strategic_map_stand_in;
};
