// A small battlefield for the land battle's rules: the demo image's tables,
// an empty grid with its edge cells, and units placed by hand.
#pragma once
#include <gtest/gtest.h>

#include <cstring>

#include "battles/land_battle_state.h"
#include "battles/land_battle_tables.h"
#include "engine/ds_image.h"
#include "engine/random.h"
#include "gamedata/demo_directory.h"
#include "world/campaign_state.h"

class BattleFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    static const Bytes demo = gamedata::demo_image().image();
    std::memcpy(ds_image, demo.data(), kImageSize);
    reset_land_battle_state();
    set_up_battle_grid();
    battle.unit_count = 1;
    seed_random(0x2468ACE1);
  }
  // Appends a unit in state 1, marks it and returns its index.
  int add_unit(uint8_t kind, uint8_t side, int x, int y, uint8_t facing, int16_t men = 150) {
    int i = battle.unit_count++;
    BattleUnit& u = battle.units[static_cast<size_t>(i)];
    u = BattleUnit{};
    u.kind = kind;
    u.side = side;
    u.x = static_cast<int8_t>(x);
    u.y = static_cast<int8_t>(y);
    u.facing = facing;
    u.men = men;
    u.morale = 60;
    u.state = kStateHolding;
    battle.men_after[static_cast<size_t>(i)] = men;
    mark_unit(i);
    return i;
  }
  BattleUnit& unit(int i) { return battle.units[static_cast<size_t>(i)]; }
  // Every blow of attacker kind a on defender kind d kills as few as it can.
  void weakest_blows() {
    for (int k = 0; k < 36; ++k) ds_set_u8(static_cast<uint16_t>(kBlowFactors + k), 255);
  }
  // The number of draws made by f, measured on a copy of the generator.
  template <typename F>
  static int draws_made(F f) {
    uint16_t a = rng_state_a, b = rng_state_b;
    f();
    uint16_t ea = rng_state_a, eb = rng_state_b;
    rng_state_a = a;
    rng_state_b = b;
    for (int n = 0; n < 100000; ++n) {
      if (rng_state_a == ea && rng_state_b == eb) {
        rng_state_a = ea;
        return n;
      }
      random_raw();
    }
    return -1;
  }
};
