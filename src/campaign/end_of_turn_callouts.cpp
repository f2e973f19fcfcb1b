/*
 * Defines a map redraw that does nothing when called.
 */
#include "campaign/end_of_turn_callouts.h"

void draw_strategic_map_stand_in() {}
