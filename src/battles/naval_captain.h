// The computer's captain, the boarding fight of two flagships in contact, and
// the statistical battle of the rest of both fleets.
#pragma once
#include <cstdint>

// Sets the computer's turn and level requests; fires its missile when it faces
// the player's ship.
void run_computer_captain();
// The boarding that follows a contact; it ends the duel.
void run_boarding(uint8_t contact_bits);
// One round of the fleets' battle; true when one fleet has no ship left.
bool fleet_battle_round(int player_fleet, int enemy_fleet);
