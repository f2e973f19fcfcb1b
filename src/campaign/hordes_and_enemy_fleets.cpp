/*
 * Hordes move before new ones spawn, so a horde spawned this turn first moves on the next call.
 */
#include "campaign/hordes_and_enemy_fleets.h"

void run_hordes_and_enemy_fleets(const EndOfTurnCallouts& callouts) {
  move_hordes(callouts);
  spawn_hordes();
  regrow_hordes_and_enemy_fleets();
}
