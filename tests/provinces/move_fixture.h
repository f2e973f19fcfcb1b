// The demo world under the harness for the move order and the talks: legions
// placed through the record views, clicks on map positions, and a land
// battle and talks whose outcomes the test scripts and records.
#pragma once
#include <SDL.h>
#include <gtest/gtest.h>

#include <cstring>
#include <deque>
#include <memory>
#include <string>
#include <vector>

#include "engine/display.h"
#include "provinces/battle_calls.h"
#include "provinces/move_order.h"
#include "provinces/talks_scene.h"
#include "support/demo_world_fixture.h"
#include "support/harness.h"
#include "support/map_points.h"
#include "world/campaign_state.h"

namespace move_testing {

class MoveFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    harness.reset();
    harness = std::make_unique<testing_support::Harness>(6000);
    battles.clear();
    talks.clear();
    outcomes.clear();
    destroy_on_loss = false;
    talks_result = false;
    testing_support::install_demo_world(::testing::UnitTest::GetInstance()->current_test_info()->name());
    aspect_correct = 0;  // window coordinates are page coordinates
    for (int k = 0; k < kArmyCount; ++k) Army(k).set_type(kNone);
    for (int h = 0; h < kHordeCount; ++h) Horde(h).set_alive(0);
    move_order_callouts.land_battle = [this](int p, int a, int h) {
      battles.push_back({p, a, h});
      bool won = outcomes.empty() ? false : outcomes.front();
      if (!outcomes.empty()) outcomes.pop_front();
      if (destroy_on_loss && !won) Army(a).set_type(kNone);
      return won;
    };
    move_order_callouts.talks = [this](int a, int p) {
      talks.push_back({a, p});
      return talks_result;
    };
  }
  void TearDown() override {
    reset_move_order_state();
    reset_talks_state();
    testing_support::release_demo_world();
  }

  static void legion(int slot, int position, int16_t troops_a, int16_t troops_b, uint8_t fleet = kNone) {
    Army a(slot);
    a.set_type(0);
    a.set_number(static_cast<uint8_t>(slot + 1));
    a.set_position(static_cast<uint8_t>(position));
    a.set_troops_a(troops_a);
    a.set_troops_b(troops_b);
    a.set_turn_state(0);
    a.set_fleet(fleet);
  }
  static void horde(int slot, int position) {
    Horde h(slot);
    h.set_alive(-1);
    h.set_position(static_cast<uint8_t>(position));
    h.set_home(3);
  }
  // A press and release of the left button at a position.
  void click_at(uint32_t tick, int position) {
    const testing_support::MapPoint p = testing_support::point_of(position);
    harness->events.mouse_button_at(tick, SDL_BUTTON_LEFT, true, p.x, p.y);
    harness->events.mouse_button_at(tick + 2, SDL_BUTTON_LEFT, false, p.x, p.y);
  }
  void key_at(uint32_t tick, SDL_Keycode key) { harness->events.key_at(tick, key); }

  struct Battle {
    int province, army, horde;
    bool operator==(const Battle&) const = default;
  };
  struct Talk {
    int army, province;
    bool operator==(const Talk&) const = default;
  };
  std::unique_ptr<testing_support::Harness> harness;
  std::vector<Battle> battles;
  std::deque<bool> outcomes;  // the battles' results in turn; lost when none is left
  bool destroy_on_loss = false;
  std::vector<Talk> talks;
  bool talks_result = false;
};

}  // namespace move_testing
