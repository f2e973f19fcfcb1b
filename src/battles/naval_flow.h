// The duel's course inside a naval battle: its set-up, the frame loop under the
// player's keys, the break-off question, the end of the duel and the fleet
// battle fought out after it.
#pragma once
#include <cstdint>

// Ships back at their start positions, speeds and weapons reset.
void place_flagships();
// The first set-up: counts the battle, takes one ship from each fleet aboard as
// flagship, draws the screen.
void man_flagships(int player_fleet, int enemy_fleet);
// One pass of the duel after the distance, the bearings and the player's keys:
// the captain, the ships' movements and weapons, the border scroll, the fleet
// rounds on their timer and, every third tick, the drawing. Returns the
// contact bits; sets the border bits unless some are still standing.
uint8_t finish_duel_pass(int player_fleet, int enemy_fleet, uint8_t& border_bits);
// Runs the frame loop; returns the end reason (the border bits, 4 for a
// break-off, 8 when the enemy flagship fled).
uint32_t run_duel(int player_fleet, int enemy_fleet);
// Settles the flagships and runs the sinking sequence; returns the flagship
// result (bit 1 the player's sunk, bit 2 the computer's).
uint32_t end_duel(int player_fleet, int enemy_fleet);
// Fights the fleets out after the duel when the duel decided something.
void fight_out_fleets(int player_fleet, int enemy_fleet, uint32_t end_reason);
