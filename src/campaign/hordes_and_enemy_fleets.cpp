#include "campaign/hordes_and_enemy_fleets.h"

// Stand-in until the hordes and enemy fleets are built: nothing moves, spawns
// or regrows, and no random number is drawn.
void run_hordes_and_enemy_fleets(const EndOfTurnCallouts&) {}
