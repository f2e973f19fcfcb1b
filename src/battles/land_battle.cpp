#include "battles/land_battle.h"

// Stand-in until the land battle is built: every battle is lost and no record
// changes.
bool run_land_battle(int, int, int) { return false; }
