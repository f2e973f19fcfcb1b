// STAND-IN until the army move order lands: both return at once.
#pragma once

// The move order's top panel for army 0..11.
void draw_move_prompt(int army);
// Marks the targets, takes the click and moves army 0..11.
void order_army_move(int army);
