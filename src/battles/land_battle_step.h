// One step of the land battle: every unit acts once its animation allows
// (turn, walk one cell, fight), the blows land together, morale is tested.
#pragma once
#include <cstdint>

// The end test at the start of a step: true when the battle is over (30
// counted steps after a side had no fighting unit left).
bool battle_has_ended();
// Step 2 and 3 of a step: the sprite list emptied, the men noted, every unit
// acting or only getting its sprite.
void run_unit_acts();
// The act of one unit (its frame counter is 0).
void act_unit(int unit);
// Losses become men; morale drops and units may rout.
void morale_phase();
// Routs the unit towards its own edge.
void rout_unit(int unit);
// The morale the player's commander lends a unit near it.
int morale_bonus(int unit);
