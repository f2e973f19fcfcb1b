/*
 * Holds the naval module's shared globals: the frame and per-ship timers, the hull shape tables
 * and every sprite set. It also provides helpers that map a ship to its hull or sinking set when
 * both ships use one loaded set. The hull tables are five signed-byte slices of one archive
 * member, laid end to end by the lengths stored in the image. There are two teardown levels:
 * free_naval_resources drops the duel's sets and tables, while reset_naval_state frees every set,
 * clears both shared flags and zeroes all timers.
 */
#include "battles/naval_state.h"

#include <utility>

uint32_t naval_frame_timer;
uint32_t naval_timers[2][8];

HullShapeTables hull_shapes;

SpriteBank naval_oars_low;
SpriteBank naval_oars_high;
SpriteBank naval_effects;
SpriteBank naval_boarding;
SpriteBank naval_intro;
SpriteBank naval_survivors;
SpriteBank naval_hull_sets[2];
SpriteBank naval_sinking_sets[2];
bool naval_hulls_shared;
bool naval_sinking_shared;

void NavalShip::set_box(int16_t x0, int16_t y0, int16_t x1, int16_t y1) const {
  // Ship s's box is four i16 values at kShipBox + 8 * s, two bytes apart.
  auto at = static_cast<uint16_t>(kShipBox + 8 * s_);
  ds_set_i16(at, x0);
  ds_set_i16(static_cast<uint16_t>(at + 2), y0);
  ds_set_i16(static_cast<uint16_t>(at + 4), x1);
  ds_set_i16(static_cast<uint16_t>(at + 6), y1);
}

int8_t HullShapeTables::entry(int t, int i) const {
  // t must be 0 to 4. An index outside the table's stored length reads as 0, as does any read
  // before the tables load.
  if (!loaded || t < 0 || t > 4 || i < 0 || static_cast<uint32_t>(i) >= length[t]) return 0;
  return static_cast<int8_t>(data[start[t] + static_cast<uint32_t>(i)]);
}

bool set_hull_shapes(Bytes member) {
  hull_shapes = HullShapeTables{};
  uint32_t at = 0;
  // The tables lie back to back. With lengths 3 and 2, the first two starts are 0 and 3, and the
  // third starts at 5.
  for (int t = 0; t < 5; ++t) {
    hull_shapes.start[t] = at;
    hull_shapes.length[t] = ds_u8(static_cast<uint16_t>(kHullTableLengths + t));
    at += hull_shapes.length[t];
  }
  // The member must cover the sum of all five lengths, so every entry read stays inside data.
  if (member.size() < at) {
    hull_shapes = HullShapeTables{};
    return false;
  }
  hull_shapes.data = std::move(member);
  hull_shapes.loaded = true;
  return true;
}

SpriteBank& naval_hulls(int ship) {
  return naval_hulls_shared ? naval_hull_sets[kComputerShip] : naval_hull_sets[ship & 1];
}

SpriteBank& naval_sinking(int ship) {
  // The shared set is the player's, loaded first.
  return naval_sinking_shared ? naval_sinking_sets[kPlayerShip] : naval_sinking_sets[ship & 1];
}

const SpriteFrame* naval_frame(const SpriteBank& set, int frame) {
  if (frame < 0 || static_cast<size_t>(frame) >= set.frame_count()) return nullptr;
  return &set.frames[static_cast<size_t>(frame)];
}

void free_naval_resources() {
  // When the sets are shared, the player's entry was never loaded, so it is only reset to empty,
  // not freed.
  if (!naval_hulls_shared) free_sprite_bank(naval_hull_sets[kPlayerShip]);
  free_sprite_bank(naval_hull_sets[kComputerShip]);
  for (SpriteBank* set : {&naval_oars_low, &naval_oars_high, &naval_effects, &naval_boarding, &naval_intro})
    free_sprite_bank(*set);
  naval_hull_sets[kPlayerShip] = SpriteBank{};
  naval_hulls_shared = false;
  hull_shapes = HullShapeTables{};
}

void reset_naval_state() {
  for (SpriteBank* set : {&naval_oars_low, &naval_oars_high, &naval_effects, &naval_boarding, &naval_intro,
                          &naval_survivors, &naval_hull_sets[0], &naval_hull_sets[1], &naval_sinking_sets[0],
                          &naval_sinking_sets[1]})
    free_sprite_bank(*set);
  naval_hulls_shared = false;
  naval_sinking_shared = false;
  hull_shapes = HullShapeTables{};
  naval_frame_timer = 0;
  // All sixteen timers, eight per ship, are zeroed.
  for (auto& ship : naval_timers)
    for (uint32_t& t : ship) t = 0;
}
