// The land battle and the talks as the move order calls them. Tests put
// scripted outcomes in; empty members call the game's own.
#pragma once
#include <functional>

struct MoveOrderCallouts {
  // True when the player's army won (province, army slot, horde slot or 255).
  std::function<bool(int province, int army, int horde)> land_battle;
  // True when the province was won by talks or by force (army, province).
  std::function<bool(int army, int province)> talks;
};

// The callouts in force; reset_move_order_state() restores the game's own.
extern MoveOrderCallouts move_order_callouts;

bool call_land_battle(int province, int army, int horde);
bool call_talks(int army, int province);
