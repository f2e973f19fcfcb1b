// The demo world with the naval battle's archives, a harness on virtual time
// and a seeded generator; helpers to script a battle and to read its state.
#pragma once
#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>

#include "battles/naval_state.h"
#include "engine/display.h"
#include "engine/random.h"
#include "music/driver_image.h"
#include "music/music.h"
#include "support/demo_world_fixture.h"
#include "support/harness.h"
#include "world/campaign_state.h"

class NavalFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    dir = testing_support::install_demo_world("naval_" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
    harness = std::make_unique<testing_support::Harness>(watchdog_ticks());
    seed_random(0x1234ABCD);
    reset_naval_state();
    clear_music_state();
    adlib_driver_present = true;  // songs are asked for (there is no device)
    top_panel_clip = 0;
    clip_bottom = 199;
  }
  void TearDown() override {
    harness.reset();
    stop_music();
    adlib_driver_present = false;
    reset_naval_state();
    testing_support::release_demo_world();
    top_panel_clip = 0;
    clip_bottom = 199;
    draw_target = vga_screen;
  }
  virtual uint32_t watchdog_ticks() const { return 20000; }
  // The duel's sets and hull tables for the two flagships' types.
  static void load_duel(uint8_t player_type, uint8_t computer_type) {
    player_ship().set_type(player_type);
    computer_ship().set_type(computer_type);
    ASSERT_TRUE(load_naval_resources());
  }

  std::string dir;
  testing_support::ScriptedEvents& events() { return harness->events; }
  std::unique_ptr<testing_support::Harness> harness;
};
