#include "arena/gladiator_games.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "arena/arena_state.h"
#include "arena/gladiator_data.h"
#include "engine/display.h"
#include "engine/ds_image.h"
#include "engine/input.h"
#include "engine/random.h"
#include "games_fixture.h"
#include "music/music.h"
#include "support/harness.h"
#include "world/campaign_state.h"

namespace {

using testing_support::GamesFixture;

class GladiatorGames : public GamesFixture {
 protected:
  int offer_states(uint8_t state) const {
    int n = 0;
    for (int r = 0; r < kGladiatorCount; ++r) n += gladiator(r).offer_state() == state;
    return n;
  }
  int total_wins_and_losses() const {
    int n = 0;
    for (int r = 0; r < kGladiatorCount; ++r) n += gladiator(r).wins() + gladiator(r).losses();
    return n;
  }
};

TEST_F(GladiatorGames, AWholeDayOfGames) {
  bool selection_saved = false, fight_saved = false;
  const int wins_before = total_wins_and_losses();
  int wins_of_opponent = -1;
  hire(0, '2');  // the champion, trained: 20 talents
  hire(2, '1');  // his opponent, a novice: 10 talents
  player.key(SDLK_SPACE);  // before the fight
  player.key(SDLK_SPACE);  // the verdict prompt
  player.key(SDLK_SPACE);  // after the fight
  fight_until_verdict(SDL_SCANCODE_DOWN);
  auto fight = player.each_frame;
  player.each_frame = [&](testing_support::GamesDriver& d) {
    fight(d);
    if (wins_of_opponent < 0 && fighter_player.anim_table != 0)
      wins_of_opponent = gladiator(ds_u8(kGamesOpponent)).wins();
    if (!selection_saved && d.delivered == 1 && d.settled()) {
      testing_support::save_screen_png("gladiator_selection");
      selection_saved = true;
    }
    if (!fight_saved && strike_hits + strike_blocks >= 3 && fighter_player.health > 0 &&
        fighter_opponent.health > 0) {
      testing_support::save_screen_png("gladiator_fight");
      fight_saved = true;
    }
  };

  run_gladiator_games();

  EXPECT_FALSE(player.watchdog_fired());
  EXPECT_EQ(player.pending(), 0u);
  EXPECT_EQ(quit_requested, 0);
  EXPECT_TRUE(selection_saved);
  EXPECT_TRUE(fight_saved);
  EXPECT_EQ(treasury(), 70);
  EXPECT_EQ(ds_u16(kSpectaclesHeld), 1);
  EXPECT_EQ(ds_u16(kLastGamesTurn), 7);
  EXPECT_EQ(ds_i8(kRomeUnrestChance), 10);
  EXPECT_EQ(ds_i16(kRomeUnrestActive), 0);
  EXPECT_EQ(offer_states(kOfferFree), kGladiatorCount);
  EXPECT_NE(prestige(), 10);
  // The champion won; his opponent was killed at the verdict and a recruit
  // of the same name took his place.
  GladiatorRecord champion(ds_u8(kGamesChampion)), opponent(ds_u8(kGamesOpponent));
  EXPECT_EQ(champion.grade(), 1);
  EXPECT_EQ(opponent.grade(), 0);
  EXPECT_EQ(opponent.generation(), 2);
  EXPECT_EQ(opponent.wins() + opponent.losses(), 0);
  EXPECT_EQ(total_wins_and_losses(), wins_before + 1 - wins_of_opponent);
  EXPECT_EQ(current_song, kNoSong);
  EXPECT_EQ(gladiator_sprites.frame_count(), 0u);
  EXPECT_EQ(player_fighter_sprites.frame_count(), 0u);
  // The champion won and his opponent was killed at the crowd's wish.
  EXPECT_EQ(end_state_hash(), 0x49534e1c213004a0ull);
}

}  // namespace
