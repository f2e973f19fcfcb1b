// The arena fight: the champion on the right under the direction keys, the
// opponent on the left under the rule of his style, frames from the frame
// tables, strikes decided as frames end.
#pragma once
#include <cstdint>

#include "arena/arena_state.h"
#include "arena/gladiator_data.h"

constexpr int32_t kPlayerStartX = 192;
constexpr int32_t kOpponentStartX = 127;
constexpr uint32_t kFighterY = 175;
constexpr int32_t kStrikeReach = 19;

// A fallen fighter whose frames have not reached the end after this many
// frame changes is taken as at the end (a frame table that loops).
constexpr int kFallFrameLimit = 64;

// The record of the fighter's current frame in his frame table.
inline FrameRecord frame_of(const FighterState& f) {
  return FrameRecord(static_cast<uint16_t>(f.anim_table), f.frame);
}

// Both fighters from the two hired records, at their starting places.
void init_gladiator_fighters(int champion, int opponent);
// The fight against the opponent record; leaves the fighters' final state and
// the crowd meter for the settlement.
void run_gladiator_fight(int opponent);
// A strike at the end of the attacker's frame: blocked by a guard of the same
// kind, else a hit of power + 1; either way the crowd cheers.
void resolve_gladiator_strike(FighterState& attacker, FighterState& defender);

// The player's frame for a mask of held direction keys (one random draw for
// up from idle).
uint8_t player_command_frame(const FighterState& player, uint8_t keys);
// The opponent's move chosen by style 0..4 (random draws by the style's rule);
// the frame unchanged for another style.
uint8_t computer_move(uint8_t style, const FighterState& player, const FighterState& opponent);
