/*
 * Defines the shared state of one gladiator games, which the drawing and fight code read and
 * write, and puts it back to empty between games.
 */
#include "arena/arena_state.h"

#include <cstring>

SpriteBank gladiator_portraits;
SpriteBank gladiator_sprites;
SpriteBank player_fighter_sprites;
SpriteBank opponent_fighter_sprites;

uint8_t arena_page[320 * 200];
uint8_t arena_strip[320 * kArenaStripMaxRows];
int32_t arena_strip_rows = 0;

uint8_t offer_slots[kOfferSlotCount];

FighterState fighter_player;
FighterState fighter_opponent;

int32_t crowd_meter = 0;
int32_t crowd_level = 0;
int32_t crowd_rises = 0;
int32_t crowd_falls = 0;
int32_t strike_hits = 0;
int32_t strike_blocks = 0;

void free_gladiator_sets() {
  free_sprite_bank(gladiator_portraits);
  free_sprite_bank(gladiator_sprites);
  free_sprite_bank(player_fighter_sprites);
  free_sprite_bank(opponent_fighter_sprites);
}

// The sprite sets are freed first and the rest is zeroed. The fighters get their default members,
// so the animation table, position, frame and health are all 0.
void reset_arena_state() {
  free_gladiator_sets();
  std::memset(arena_page, 0, sizeof arena_page);
  std::memset(arena_strip, 0, sizeof arena_strip);
  arena_strip_rows = 0;
  std::memset(offer_slots, 0, sizeof offer_slots);
  fighter_player = {};
  fighter_opponent = {};
  crowd_meter = crowd_level = crowd_rises = crowd_falls = strike_hits = strike_blocks = 0;
}
