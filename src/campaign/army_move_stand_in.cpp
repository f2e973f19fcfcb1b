#include "campaign/army_move_stand_in.h"

// STAND-IN: no move order yet.
void draw_move_prompt(int) {}
void order_army_move(int) {}
