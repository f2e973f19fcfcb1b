// The state of one gladiator games: the sprite sets, the arena pictures, the
// offer slots, the two fighters and the crowd. Empty outside the games.
#pragma once
#include <cstdint>

#include "engine/sprites.h"

extern SpriteBank gladiator_portraits;
extern SpriteBank gladiator_sprites;
extern SpriteBank player_fighter_sprites;
extern SpriteBank opponent_fighter_sprites;
void free_gladiator_sets();

constexpr int kArenaStripMaxRows = 74;
constexpr int kArenaStripTop = 126;  // the strip's first row on the screen
extern uint8_t arena_page[320 * 200];
extern uint8_t arena_strip[320 * kArenaStripMaxRows];
extern int32_t arena_strip_rows;

constexpr int kOfferSlotCount = 6;
extern uint8_t offer_slots[kOfferSlotCount];

struct FighterState {
  uint32_t anim_table = 0;
  int32_t x = 0;
  uint32_t y = 0;
  uint8_t frame = 0;
  uint8_t last_command = 0;
  uint8_t power = 0;
  uint8_t defeated_frame = 0;
  int8_t health = 0;
};
extern FighterState fighter_player;
extern FighterState fighter_opponent;

extern int32_t crowd_meter;
extern int32_t crowd_level;
extern int32_t crowd_rises;
extern int32_t crowd_falls;
extern int32_t strike_hits;
extern int32_t strike_blocks;

// Everything above back to its state outside the games (tests and fuzzing).
void reset_arena_state();
