// The Difficulty entry of the game menu: one level for all four activities,
// or a level per activity through the activity and level menus.
#pragma once

void run_difficulty_menus();
