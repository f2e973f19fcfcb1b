// The demo world as a land battle's tests start it: legion I standing in
// Germania, square pixels and a fixed seed, so every run fights the same
// battle.
#pragma once
#include <string>

#include "engine/display.h"
#include "engine/random.h"
#include "support/demo_world_fixture.h"
#include "world/campaign_state.h"

constexpr int kGermania = 3;
constexpr int kLegion = 0;

inline void start_demo_battle_world(const std::string& name) {
  testing_support::install_demo_world(name);
  aspect_correct = 0;
  seed_random(0x12345678);
  Army(kLegion).set_position(kGermania);
}
