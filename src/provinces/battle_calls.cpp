/*
 * Routes the move order's land battle and talks through `move_order_callouts`, falling back to
 * `run_land_battle` and `negotiate_with_province` when the matching member is empty.
 */
#include "provinces/battle_calls.h"

#include "battles/land_battle.h"
#include "provinces/talks_scene.h"

MoveOrderCallouts move_order_callouts;

bool call_land_battle(int province, int army, int horde) {
  if (move_order_callouts.land_battle) return move_order_callouts.land_battle(province, army, horde);
  return run_land_battle(province, army, horde);
}

bool call_talks(int army, int province) {
  if (move_order_callouts.talks) return move_order_callouts.talks(army, province);
  return negotiate_with_province(army, province);
}
