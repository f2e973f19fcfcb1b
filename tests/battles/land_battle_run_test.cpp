// Whole battles on the demo world under the harness: menus by hotkey, the
// virtual clock, scripted orders.
#include "battles/land_battle.h"

#include <gtest/gtest.h>

#include <cstdio>

#include "battles/land_battle_state.h"
#include "battles/land_battle_setup.h"
#include "engine/display.h"
#include "engine/random.h"
#include "support/demo_world_fixture.h"
#include "support/harness.h"
#include "world/campaign_state.h"

namespace {

class LandBattleRun : public ::testing::Test {
 protected:
  void SetUp() override {
    testing_support::install_demo_world("land_battle_run");
    seed_random(0x12345678);
  }
  void TearDown() override { testing_support::release_demo_world(); }
  // Keys that neither pause nor order, to close the report.
  void press_x_every(uint32_t from, uint32_t to, uint32_t every) {
    for (uint32_t t = from; t < to; t += every) harness.events.key_at(t, SDLK_x);
  }
  testing_support::Harness harness{200000};
};

TEST_F(LandBattleRun, ExploreLoad) {
  reset_land_battle_state();
  read_foe_values(3, 255);
  bool ok = load_battle_resources(3);
  std::printf("load %d banks %zu %zu %zu %zu %zu %zu %zu tactics %d\n", ok, battle_sprite_banks[0].frame_count(),
              battle_sprite_banks[1].frame_count(), battle_sprite_banks[2].frame_count(), battle_sprite_banks[3].frame_count(),
              battle_sprite_banks[4].frame_count(), battle_sprite_banks[5].frame_count(), battle_sprite_banks[6].frame_count(),
              tactics_data.has_value());
  std::printf("build %d count %d\n", build_battle_units(0), battle.unit_count);
}

TEST_F(LandBattleRun, ExploreRevolt) {
  const int kGallia = 3;
  Army(0).set_position(kGallia);
  harness.events.key_at(2, SDLK_t);
  harness.events.key_at(30, SDLK_a);
  harness.events.at(20, [] { testing_support::save_screen_png("land_battle_deploy"); });
  harness.events.at(400, [] { testing_support::save_screen_png("land_battle_mid"); });
  press_x_every(1000, 190000, 400);
  bool won = run_land_battle(kGallia, 0, kProvinceTroopsFoe);
  std::printf("won %d steps %d countdown %d tick %u troops %d %d train %d prov %d %d\n", won, battle.step_counter,
              battle.end_countdown, static_cast<unsigned>(harness.clock.now_ms), Army(0).troops_a(), Army(0).troops_b(),
              Army(0).training(), Province(kGallia).troops_a(), Province(kGallia).troops_b());
  testing_support::save_screen_png("land_battle_report");
}

}  // namespace
