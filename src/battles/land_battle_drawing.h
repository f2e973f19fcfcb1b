// Drawing the land battle: each unit's animation and sprite, the per-step
// sprite list, the composed frame and the unit panel of the pause.
#pragma once

// Picks the unit's sequence for its requested animation (the end of its act).
void choose_unit_animation(int unit);
// Adds the unit's sprite to the list and advances its frame counter (unless
// `advance` is false, as at set-up). Nothing once the list is full.
void add_unit_sprite(int unit, bool advance = true);
// The battlefield and the sorted sprite list into vga_screen.
void compose_battle_frame();
// The unit's panel into the drawing target: men, kind and rating, or the
// commander's radii.
void draw_unit_info_panel(int unit);
// The screen position of grid cell (x, y), before a frame's offsets.
int battle_screen_x(int x, int y);
int battle_screen_y(int x, int y);
