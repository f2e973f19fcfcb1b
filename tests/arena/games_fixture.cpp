/*
 * Installs the demo world in a directory named after the running test, then fixes the purse at
 * 100, prestige at 10, turn 7, the unrest chance at 40 and the unrest flag at -1, with a fixed
 * seed. hire queues the keys and click of one hire, to be handed out by the GamesDriver screen by
 * screen. fight_until_verdict installs the per-frame hook that steers the champion. end_state_hash
 * folds the end state into one 64-bit value.
 */
#include "games_fixture.h"

#include "engine/clock.h"
#include "engine/ds_image.h"
#include "engine/random.h"
#include "support/demo_world_fixture.h"
#include "world/campaign_state.h"

namespace testing_support {

void GamesFixture::SetUp() {
  dir = install_demo_world(::testing::UnitTest::GetInstance()->current_test_info()->name());
  reset_arena_state();
  seed_random(0x2A5F1234);
  set_treasury(100);
  set_prestige(10);
  set_turn(7);
  ds_set_u8(kRomeUnrestChance, 40);
  ds_set_i16(kRomeUnrestActive, -1);
}

void GamesFixture::TearDown() {
  reset_arena_state();
  release_demo_world();
}

void GamesFixture::hire(int slot, int grade_key) {
  player.key(SDLK_SPACE);  // the prompt
  player.click(slot_x(slot), slot_y(slot));
  player.key(grade_key);
}

void GamesFixture::fight_until_verdict(SDL_Scancode verdict_key) {
  player.each_frame = [verdict_key](GamesDriver& d) {
    d.release_all();
    // Until the player's fighter has an animation table no fight is running, so the hook holds
    // nothing and the keys released just above stay released.
    if (fighter_player.anim_table == 0) return;
    if (fighter_player.health <= 0 || fighter_opponent.health <= 0) {
      if (verdict_key != SDL_SCANCODE_UNKNOWN) d.hold(verdict_key, true);
      return;
    }
    d.hold(SDL_SCANCODE_LEFT, true);
    // Within 18 pixels the champion alternates high and low every 48 ticks: ticks 0..47 hold down,
    // 48..95 hold up, and so on.
    if (fighter_player.x - fighter_opponent.x <= 18)
      d.hold((current_tick() / 48) % 2 ? SDL_SCANCODE_UP : SDL_SCANCODE_DOWN, true);
  };
}

uint64_t GamesFixture::end_state_hash() {
  // FNV-1a over single bytes, with the 64-bit offset basis and prime.
  uint64_t h = 0xCBF29CE484222325ull;
  auto mix = [&h](uint8_t b) {
    h ^= b;
    h *= 0x100000001B3ull;
  };
  // Every field but the name's offset, which is where the generator put it.
  for (int r = 0; r < kGladiatorCount; ++r)
    for (uint16_t field = GladiatorRecord::generation_at; field < kGladiatorRecordSize; ++field)
      mix(ds_u8(static_cast<uint16_t>(GladiatorRecord(r).offset() + field)));
  for (uint16_t at : {kTreasury, kPrestige, kSpectaclesHeld, kLastGamesTurn, kRomeUnrestActive}) {
    mix(ds_u8(at));
    mix(ds_u8(static_cast<uint16_t>(at + 1)));
  }
  mix(ds_u8(kRomeUnrestChance));
  mix(ds_u8(kComputerTempo));
  // The generator's two state words go in too, so a run that makes a different number of draws
  // gives a different hash.
  for (uint16_t s : {rng_state_a, rng_state_b}) {
    mix(static_cast<uint8_t>(s));
    mix(static_cast<uint8_t>(s >> 8));
  }
  return h;
}

}  // namespace testing_support
