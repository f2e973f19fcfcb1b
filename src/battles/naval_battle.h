// The naval battle: one of the player's fleets against an enemy fleet, a duel
// of flagships under the player's keys and a battle of the rest of both fleets.
#pragma once
#include <cstdint>

// Results; callers test the bit of value 2 (the enemy fleet destroyed).
constexpr uint32_t kNavalResultFailed = 0;        // a resource failed to load
constexpr uint32_t kNavalResultPlayerGone = 1;    // the player's fleet is gone
constexpr uint32_t kNavalResultEnemyGone = 2;     // the enemy fleet is gone
constexpr uint32_t kNavalResultBothGone = 3;
constexpr uint32_t kNavalResultBothRemain = 4;    // or no battle took place

// Player fleet 0..2, enemy fleet 3..6. Settles the fleets, the legion or horde
// aboard and the career counters, and shows the summary.
uint32_t run_naval_battle(int player_fleet, int enemy_fleet);
