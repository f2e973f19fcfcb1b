// STAND-IN until the end-of-turn resolution lands: remove this header and its
// .cpp then, and include the real one in the campaign loop.
#pragma once

// Advances the turn by one and redraws the map.
void run_end_of_turn();
