// The screens the end of turn calls: the land and naval battles, the horde
// notice, the message box and the map redraw. The defaults are the game's own;
// tests put recorders in.
#pragma once
#include <cstdint>
#include <functional>
#include <string_view>

#include "battles/land_battle.h"
#include "battles/naval_battle.h"
#include "engine/message_box.h"
#include "provinces/horde_report.h"
#include "world/strategic_map.h"

struct EndOfTurnCallouts {
  // True when the player's army won; horde slot 255 is the province's own troops.
  std::function<bool(int province, int army_slot, int horde_slot)> land_battle = run_land_battle;
  // Player fleet 0..2 against enemy fleet 3..6; the naval battle's results.
  std::function<uint32_t(int player_fleet, int enemy_fleet)> naval_battle = run_naval_battle;
  // The notice of a horde met by a legion (its number and name) or a fleet
  // (number 0 and the fleet's name).
  std::function<void(int horde_slot, int position, uint32_t number, std::string_view name)> report_horde =
      ::report_horde;
  std::function<void(std::string_view text)> show_message = show_message_box;
  std::function<void()> redraw_map = draw_strategic_map;
};
