// Two fighters of the demo's tables in the arena, without the games around
// them, and a way to make the generator's next draw a chosen one.
#pragma once
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>

#include "arena/arena_state.h"
#include "arena/gladiator_data.h"
#include "games_driver.h"
#include "support/harness.h"

namespace testing_support {

class FightFixture : public ::testing::Test {
 public:
  void SetUp() override;
  void TearDown() override;
  // Records 0 (the champion) and 1 (the opponent) with these grades and the
  // opponent's style, and both fighters set up from them.
  void fighters(uint8_t champion_grade, uint8_t opponent_grade, uint8_t opponent_style);
  // Seeds the generator so that its next raw draw satisfies `wanted`.
  static void next_draw(const std::function<bool(uint16_t)>& wanted);

  Harness harness{60000};
  GamesDriver player{60000};
};

}  // namespace testing_support
