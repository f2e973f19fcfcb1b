// A revolt on the demo world fought as a real land battle at the end of the
// turn: the player's choices and orders by key, the result written into the
// campaign, and kept by a save and a load.
#include <gtest/gtest.h>

#include <cstring>

#include "battles/land_battle_state.h"
#include "campaign/end_of_turn.h"
#include "engine/display.h"
#include "engine/ds_image.h"
#include "engine/random.h"
#include "engine/saved_games.h"
#include "gamedata/demo/world.h"
#include "support/demo_world_fixture.h"
#include "support/harness.h"
#include "world/campaign_state.h"

namespace {

TEST(RevoltBattle, FoughtInTheWindowAndKeptBySaving) {
  testing_support::Harness harness(60000);
  testing_support::install_demo_world("revolt_battle");
  aspect_correct = 0;
  seed_random(777);
  // Etruria rises: nobody loves Rome, and its margin is gone. The other
  // Roman provinces hold.
  set_popularity(0);
  Province(gamedata::kDemoEtruria).set_revolt_margin(-30);
  Province(gamedata::kDemoRome).set_revolt_margin(100);
  Province(gamedata::kDemoCisalpina).set_revolt_margin(100);
  Army legion(1);
  ASSERT_EQ(legion.position(), gamedata::kDemoEtruria);
  int men_before = legion.troops_a() + legion.troops_b();
  uint16_t fought = ds_u16(kLandBattlesFought);

  // Every few ticks: a formation, a tactic, a pause and the order to attack;
  // each also closes whatever message box is up.
  for (uint32_t t = 10; t < 50000; t += 8) {
    harness.events.key_at(t, SDLK_t);
    harness.events.key_at(t + 2, SDLK_a);
    harness.events.key_at(t + 4, SDLK_SPACE);
    harness.events.key_at(t + 6, SDLK_m);
  }
  run_end_of_turn();
  ASSERT_FALSE(harness.events.watchdog_fired());
  EXPECT_EQ(ds_u16(kLandBattlesFought), fought + 1);
  EXPECT_GT(battle.step_counter, 31);  // the battle really ran
  bool won = Province(gamedata::kDemoEtruria).status() != 0;
  int men_after = legion.troops_a() + legion.troops_b();
  EXPECT_LT(men_after, men_before);
  EXPECT_EQ(ds_u32(kMenLost) != 0, true);
  // Etruria's thousands beat the second legion, which falls back with its
  // survivors; the province stays lost, its troops the rebels' survivors.
  EXPECT_FALSE(won);
  EXPECT_GT(men_after, 0);
  EXPECT_LT(legion.training(), 30);
  EXPECT_GT(Province(gamedata::kDemoEtruria).troops_a(), 0);

  // The battle's results go with a saved game.
  MaybeBytes save = collect_saved_game();
  ASSERT_TRUE(save);
  uint32_t lost = ds_u32(kMenLost), killed = ds_u32(kEnemyMenKilled);
  uint8_t training = legion.training();
  int16_t troops_a = Province(gamedata::kDemoEtruria).troops_a();
  ds_set_u32(kMenLost, 0);
  ds_set_u32(kEnemyMenKilled, 0);
  ds_set_u16(kLandBattlesFought, 0);
  legion.set_training(0);
  legion.set_troops_a(0);
  Province(gamedata::kDemoEtruria).set_troops_a(0);
  ASSERT_TRUE(apply_saved_game(save->data(), save->size()));
  EXPECT_EQ(ds_u32(kMenLost), lost);
  EXPECT_EQ(ds_u32(kEnemyMenKilled), killed);
  EXPECT_EQ(ds_u16(kLandBattlesFought), fought + 1);
  EXPECT_EQ(legion.training(), training);
  EXPECT_EQ(legion.troops_a() + legion.troops_b(), men_after);
  EXPECT_EQ(Province(gamedata::kDemoEtruria).troops_a(), troops_a);
  testing_support::release_demo_world();
}

}  // namespace
