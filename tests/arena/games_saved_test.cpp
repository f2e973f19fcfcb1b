/*
 * Checks that gladiator records and the games counters survive a saved game: values are written
 * into a copy of the demo image, a save file is built from it, the image is reset to the demo's,
 * and after apply_saved_game each value must read back.
 */
#include <gtest/gtest.h>

#include <cstring>

#include "arena/gladiator_data.h"
#include "engine/ds_image.h"
#include "engine/saved_games.h"
#include "gamedata/demo_directory.h"
#include "gamedata/save_builder.h"
#include "world/campaign_state.h"

namespace {

TEST(GamesSaved, TheGladiatorsAndTheGamesCountersTravelWithASavedGame) {
  const Bytes demo = gamedata::demo_image().image();
  std::memcpy(ds_image, demo.data(), kImageSize);
  // The last record and the first cover both ends of the gladiator table.
  GladiatorRecord last(kGladiatorCount - 1);
  last.set_generation(3);
  last.set_wins(7);
  last.set_type(1);
  GladiatorRecord first(0);
  first.set_losses(2);
  ds_set_u16(kLastGamesTurn, 9);
  ds_set_u16(kSpectaclesHeld, 4);
  ds_set_u8(kComputerTempo, 21);
  ds_set_u8(kRomeUnrestChance, 10);
  ds_set_i16(kRomeUnrestActive, 0);
  Bytes saved_image(ds_image, ds_image + kImageSize);
  const Bytes file = gamedata::build_saved_game(saved_image);

  std::memcpy(ds_image, demo.data(), kImageSize);
  // Set to a value other than the saved 0, so the check below passes only if apply_saved_game
  // wrote it.
  ds_set_i16(kRomeUnrestActive, -1);
  ASSERT_TRUE(apply_saved_game(file.data(), file.size()));
  EXPECT_EQ(last.generation(), 3);
  EXPECT_EQ(last.wins(), 7);
  EXPECT_EQ(last.type(), 1);
  EXPECT_EQ(first.losses(), 2);
  EXPECT_EQ(ds_u16(kLastGamesTurn), 9);
  EXPECT_EQ(ds_u16(kSpectaclesHeld), 4);
  EXPECT_EQ(ds_u8(kComputerTempo), 21);
  EXPECT_EQ(ds_u8(kRomeUnrestChance), 10);
  EXPECT_EQ(ds_i16(kRomeUnrestActive), 0);
}

}  // namespace
