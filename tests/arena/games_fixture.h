// The demo world ready for a day of games: a known purse, prestige, turn and
// Rome's unrest event running, the random generator seeded, and a player.
#pragma once
#include <gtest/gtest.h>

#include <cstdint>

#include "arena/arena_state.h"
#include "arena/gladiator_data.h"
#include "games_driver.h"
#include "support/harness.h"

namespace testing_support {

// The middle of offer slot 0..5.
inline int slot_x(int slot) { return 106 * (slot % 3) + 52; }
inline int slot_y(int slot) { return slot < 3 ? 47 : 147; }

class GamesFixture : public ::testing::Test {
 public:
  void SetUp() override;
  void TearDown() override;
  // Hires from the given slots at the given grades (keys '1'..'4'),
  // dismissing the prompts.
  void hire(int slot, int grade_key);
  // Fights by the rule: close in, then cut high and low in turn; once one has
  // fallen, holds the verdict key (none: no key).
  void fight_until_verdict(SDL_Scancode verdict_key);
  // The records, the purse, prestige, counters and generator as one hash.
  static uint64_t end_state_hash();

  std::string dir;
  Harness harness{60000};
  GamesDriver player{60000};
};

}  // namespace testing_support
