// The naval battle's screen: the sea, the status bar with the hull bars and the
// crew or speed line, the fleet counts, the ships with their oars, hulls and
// fires; and the sinking sequence of a sunk flagship.
#pragma once
#include <cstdint>

#include "engine/rect.h"
#include "engine/sprites.h"

void draw_battle_screen(int player_fleet, int enemy_fleet);
void draw_naval_status();
void draw_fleet_counts(int player_fleet, int enemy_fleet);
// The hull frame and the fire of a ship (a burning ship loses a hull point
// every 16 draws).
void draw_ship_effects(int ship);
// The oar frame of a ship at its position.
void draw_oar_frame(int ship);
// Oars, then hull and fire.
void draw_ship(int ship);
// The union of the ship's hull and resting-oar frames.
Rect ship_bounds(int ship);
// A frame of a set with its hot spot at (x, y); nothing for a missing frame.
void draw_sprite(const SpriteBank& set, int frame, int x, int y);
// Moves and draws survivors sprite i (0 the player's crew, 1 the computer's).
void animate_result_sprite(int i);
// Rows top..min(clip_bottom, 185) of draw_target in the sea colour.
void clear_sea();

// The sinking of the flagships of flagship result 1 (the player's), 2 (the
// computer's) or 3 (both, without the drift).
void run_sinking_sequence(uint32_t flagship_result);
