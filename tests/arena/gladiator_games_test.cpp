/*
 * Runs whole days of games through run_gladiator_games with scripted keys and clicks, queued
 * before the run and handed out by the fixture's GamesDriver in queue order, each once a screen
 * waits for input. Cases cover a full day with screenshots and a pinned end-state hash, the purse
 * in each money gate, a cancelled grade menu and its draws, a missing archive, a fighter set that
 * fails to load, a window closed mid-fight and a berserker's fall. Every day checks that the offer
 * pool ends with all records free.
 */
#include "arena/gladiator_games.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>

#include "arena/arena_state.h"
#include "arena/gladiator_data.h"
#include "campaign/end_of_turn.h"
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
  // Counts the records whose offer state equals the given one.
  int offer_states(uint8_t state) const {
    int n = 0;
    for (int r = 0; r < kGladiatorCount; ++r) n += gladiator(r).offer_state() == state;
    return n;
  }
  // Sums wins and losses over all records; a killed gladiator's tally vanishes with his
  // replacement.
  int total_wins_and_losses() const {
    int n = 0;
    for (int r = 0; r < kGladiatorCount; ++r) n += gladiator(r).wins() + gladiator(r).losses();
    return n;
  }
};

TEST_F(GladiatorGames, AWholeDayOfGames) {
  bool selection_saved = false, pairing_saved = false, fight_saved = false, verdict_saved = false;
  const int wins_before = total_wins_and_losses();
  const uint8_t popularity_before = popularity();
  // Read once the fight has begun, before the verdict replaces the opponent's record.
  int wins_of_opponent = -1;
  hire(0, '2');  // the champion, trained: 20 gold
  hire(2, '1');  // his opponent, a novice: 10 gold
  player.key(SDLK_SPACE);  // before the fight
  player.key(SDLK_SPACE);  // the verdict prompt
  player.key(SDLK_SPACE);  // after the fight
  fight_until_verdict(SDL_SCANCODE_DOWN);
  // The fight hook is kept and called first by the wrapper, which adds screenshots and records.
  auto fight = player.each_frame;
  player.each_frame = [&](testing_support::GamesDriver& d) {
    fight(d);
    if (wins_of_opponent < 0 && fighter_player.anim_table != 0)
      wins_of_opponent = gladiator(ds_u8(kGamesOpponent)).wins();
    if (current_tick() == 10) testing_support::save_screen_png("gladiator_entry");
    // delivered counts the queued events already handed out, so each value picks the screen that
    // waits after that many.
    if (!selection_saved && d.delivered == 1 && d.settled()) {
      testing_support::save_screen_png("gladiator_selection");
      selection_saved = true;
    }
    if (!pairing_saved && d.delivered == 10 && d.settled()) {
      testing_support::save_screen_png("gladiator_pairing");
      pairing_saved = true;
    }
    if (!verdict_saved && d.delivered == 11 && d.settled()) {
      testing_support::save_screen_png("gladiator_verdict");
      verdict_saved = true;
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
  EXPECT_TRUE(pairing_saved);
  EXPECT_TRUE(verdict_saved);
  // 100 less 20 for the trained champion and 10 for the novice.
  EXPECT_EQ(treasury(), 70);
  EXPECT_EQ(ds_u16(kSpectaclesHeld), 1);
  EXPECT_EQ(ds_u16(kLastGamesTurn), 7);
  // The chance set to 40 in SetUp ends at 10, and the unrest flag at 0.
  EXPECT_EQ(ds_i8(kRomeUnrestChance), 10);
  EXPECT_EQ(ds_i16(kRomeUnrestActive), 0);
  EXPECT_EQ(offer_states(kOfferFree), kGladiatorCount);
  EXPECT_NE(prestige(), 10);
  EXPECT_EQ(popularity(), popularity_before);  // the games never touch it
  // The champion won; his opponent was killed at the verdict and a recruit
  // of the same name took his place.
  GladiatorRecord champion(ds_u8(kGamesChampion)), opponent(ds_u8(kGamesOpponent));
  EXPECT_EQ(champion.grade(), 1);
  EXPECT_EQ(opponent.grade(), 0);
  EXPECT_EQ(opponent.generation(), 2);
  EXPECT_EQ(opponent.wins() + opponent.losses(), 0);
  // One win for the champion, less the opponent's old tally, which his recruit does not carry.
  EXPECT_EQ(total_wins_and_losses(), wins_before + 1 - wins_of_opponent);
  EXPECT_EQ(current_song, kNoSong);
  EXPECT_EQ(gladiator_sprites.frame_count(), 0u);
  EXPECT_EQ(player_fighter_sprites.frame_count(), 0u);
  // The champion won and his opponent was killed at the crowd's wish.
  EXPECT_EQ(end_state_hash(), 0x7b2faca9b750a486ull);

  // The next end of turn no longer stirs Rome's unrest for the event.
  const int8_t unrest = Province(0).unrest();
  // Province 0's unrest is the same after the end of turn, since the games were held.
  recover_popularity_and_stir_unrest();
  EXPECT_EQ(Province(0).unrest(), unrest);
}

}  // namespace

namespace {

// A starting purse, the script queued on the fixture, the expected purse after, and whether a
// fight took place.
struct MoneyCase {
  const char* name;
  uint16_t purse;
  std::function<void(GamesFixture&)> script;
  uint16_t purse_after;
  bool fought;
};

class MoneyGates : public GladiatorGames, public ::testing::WithParamInterface<MoneyCase> {};

TEST_P(MoneyGates, PurseAndPoolAfterTheGames) {
  const MoneyCase& c = GetParam();
  set_treasury(c.purse);
  c.script(*this);
  // The hook is installed in every case and does nothing while no fight runs.
  fight_until_verdict(SDL_SCANCODE_UP);
  run_gladiator_games();
  EXPECT_FALSE(player.watchdog_fired());
  EXPECT_EQ(player.pending(), 0u);
  EXPECT_EQ(treasury(), c.purse_after);
  EXPECT_EQ(ds_u16(kSpectaclesHeld), c.fought ? 1 : 0);
  EXPECT_EQ(ds_i16(kRomeUnrestActive), c.fought ? 0 : -1);
  // Without a fight the last games turn reads 0xFFFF.
  EXPECT_EQ(ds_u16(kLastGamesTurn), c.fought ? 7 : 0xFFFF);  // written only when fought
  EXPECT_EQ(offer_states(kOfferFree), kGladiatorCount);
  EXPECT_EQ(gladiator_portraits.frame_count() + gladiator_sprites.frame_count(), 0u);
}

void fight_through(GamesFixture& f) {
  // Three spaces: the screen before the fight, the verdict prompt and the screen after it.
  for (int k = 0; k < 3; ++k) f.player.key(SDLK_SPACE);  // before, verdict, after
}

// With novices at 10, 19 cannot pay for two and 20 pays exactly. 25 less a champion at 20 leaves
// 5, too little, so the 20 comes back. A champion at 30 is kept when the second hire is cancelled
// (70). Grade 4 is too dear for 30 and grade 1 leaves 20.
const MoneyCase kMoneyCases[] = {
    {"TooPoorForTheGames", 19, [](GamesFixture& f) { f.player.key(SDLK_SPACE); }, 19, false},
    {"TwentyPaysForTwoNovices", 20,
     [](GamesFixture& f) {
       f.hire(0, '1');
       f.hire(1, '1');
       fight_through(f);
     },
     0, true},
    {"TooLittleLeftRefundsTheChampion", 25,
     [](GamesFixture& f) {
       f.hire(0, '2');
       f.player.key(SDLK_SPACE);
     },
     25, false},
    {"EscapeAtTheFirstHire", 100,
     [](GamesFixture& f) {
       f.player.key(SDLK_SPACE);
       f.player.key(SDLK_ESCAPE);
     },
     100, false},
    {"CancelledSecondHireKeepsTheChampionsPrice", 100,
     [](GamesFixture& f) {
       f.hire(4, '3');
       f.player.key(SDLK_SPACE);
       f.player.key(SDLK_ESCAPE);
     },
     70, false},
    {"CancelledGradeMenu", 100,
     [](GamesFixture& f) {
       f.hire(3, SDLK_ESCAPE);
     },
     100, false},
    {"TooDearAGradeAsksAgain", 30,
     [](GamesFixture& f) {
       f.hire(5, '4');
       f.player.key(SDLK_SPACE);  // the treasury cannot pay
       f.player.key('1');
       f.player.key(SDLK_SPACE);
       f.player.key(SDLK_ESCAPE);
     },
     20, false},
    {"AClickOutsideTheSlotsIsIgnored", 100,
     [](GamesFixture& f) {
       f.player.key(SDLK_SPACE);
       // x 105 falls between slot 0's middle at 52 and slot 1's at 158, so no slot is chosen.
       f.player.click(105, 50);  // between two slots
       f.player.click(testing_support::slot_x(1), testing_support::slot_y(1));
       f.player.key('1');
       f.player.click(testing_support::slot_x(1), testing_support::slot_y(1));  // the stand-in
       f.player.key(SDLK_SPACE);
       f.player.key(SDLK_ESCAPE);
     },
     90, false},
};

INSTANTIATE_TEST_SUITE_P(Cases, MoneyGates, ::testing::ValuesIn(kMoneyCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(GladiatorGames, ACancelledGradeMenuPutsTheGladiatorBackAndKeepsTheDraw) {
  // The generator's state before the day, to count its draws against.
  const uint16_t a = rng_state_a, b = rng_state_b;
  hire(3, SDLK_ESCAPE);
  run_gladiator_games();
  EXPECT_EQ(offer_states(kOfferFree), kGladiatorCount);
  const uint16_t after_a = rng_state_a, after_b = rng_state_b;
  // Six offers and the stand-in's draw, nothing else.
  rng_state_a = a;
  rng_state_b = b;
  for (int k = 0; k < kOfferSlotCount; ++k) random_below(kGladiatorCount);
  random_below(kStandInRecordCount);
  EXPECT_EQ(after_a, rng_state_a);
  EXPECT_EQ(after_b, rng_state_b);
}

}  // namespace

namespace {

TEST_F(GladiatorGames, WithoutTheArchiveNothingIsPaid) {
  // Without the archive's directory file the games end before any hire; the queued space is still
  // taken.
  std::filesystem::remove(dir + "/MGLAD.DIR");
  player.key(SDLK_SPACE);
  run_gladiator_games();
  EXPECT_EQ(player.pending(), 0u);
  EXPECT_EQ(treasury(), 100);
  EXPECT_EQ(ds_u16(kSpectaclesHeld), 0);
  // No entry wait means fewer than 100 ticks pass.
  EXPECT_LT(current_tick(), 100u);  // no entry wait
}

TEST_F(GladiatorGames, AFighterSetThatFailsToLoadGivesTheMoneyBack) {
  // Every opponent's sprite set is named by a text that names no set.
  for (int t = 0; t < 2; ++t)
    ds_set_u16(static_cast<uint16_t>(kOpponentFighterSetNames + 2 * t), kAfterFightText);
  hire(0, '2');
  hire(1, '3');
  player.key(SDLK_SPACE);  // the failure
  run_gladiator_games();
  EXPECT_FALSE(player.watchdog_fired());
  EXPECT_EQ(player.pending(), 0u);
  // Both hires, 20 and 30, are paid back.
  EXPECT_EQ(treasury(), 100);
  EXPECT_EQ(ds_u16(kSpectaclesHeld), 0);
  EXPECT_EQ(ds_i16(kRomeUnrestActive), -1);
  EXPECT_EQ(offer_states(kOfferFree), kGladiatorCount);
  EXPECT_EQ(player_fighter_sprites.frame_count(), 0u);
}

TEST_F(GladiatorGames, AWindowClosedInMidFightSettlesNothing) {
  hire(0, '2');
  hire(1, '3');
  player.key(SDLK_SPACE);
  const int before = total_wins_and_losses();
  fight_until_verdict(SDL_SCANCODE_UNKNOWN);
  auto fight = player.each_frame;
  player.each_frame = [&](testing_support::GamesDriver& d) {
    fight(d);
    // The window closes once two blows have landed and both fighters still stand.
    if (strike_hits >= 2 && fighter_player.health > 0 && fighter_opponent.health > 0) d.close_window();
  };
  const int16_t prestige_before = prestige();
  run_gladiator_games();
  EXPECT_EQ(quit_requested, 1);
  EXPECT_FALSE(player.watchdog_fired());
  EXPECT_GT(fighter_player.health, 0);
  EXPECT_GT(fighter_opponent.health, 0);
  EXPECT_EQ(total_wins_and_losses(), before);
  EXPECT_EQ(prestige(), prestige_before);
  // What was set before the fight stays, and the games were held this turn.
  EXPECT_EQ(ds_u16(kSpectaclesHeld), 1);
  EXPECT_EQ(ds_i16(kRomeUnrestActive), 0);
  EXPECT_EQ(ds_u16(kLastGamesTurn), 7);
  // 100 less 20 and 30: nothing is paid back when the window closes.
  EXPECT_EQ(treasury(), 50);
  EXPECT_EQ(offer_states(kOfferFree), kGladiatorCount);
}

}  // namespace

namespace {

TEST_F(GladiatorGames, ABerserkerBroughtDownFallsWhileTheChampionLives) {
  // Every gladiator of this day fights to the death.
  for (int r = 0; r < kGladiatorCount; ++r) gladiator(r).set_style(kBerserkerStyle);
  hire(0, '4');  // a veteran champion
  hire(2, '1');  // against a novice
  player.key(SDLK_SPACE);  // before the fight
  // Only two spaces, since a berserker's fall gets no verdict.
  player.key(SDLK_SPACE);  // after it: no verdict on a berserker
  fight_until_verdict(SDL_SCANCODE_UNKNOWN);
  auto fight = player.each_frame;
  uint8_t last_frame = kIdleFrame;
  uint32_t frame_since = 0;
  bool fell = false, closing_saved = false;
  int champion_wins = -1;
  player.each_frame = [&](testing_support::GamesDriver& d) {
    fight(d);
    if (fighter_player.anim_table == 0) return;
    // Read at the fight's first frame, before the settlement adds the win.
    if (champion_wins < 0) champion_wins = gladiator(ds_u8(kGamesChampion)).wins();
    // Each frame of the fall once it has been drawn: a frame taken at a command
    // point is drawn in the same pass, the next frame of a table in the pass after.
    const uint8_t f = fighter_opponent.frame;
    if (f != last_frame) frame_since = current_tick();
    last_frame = f;
    // A frame taken at a command point is drawn in its own pass, a following frame 10 ticks later,
    // so each screenshot catches the frame as drawn.
    const uint32_t drawn_at = frame_since + (f == kFallFrame ? 0 : 10);
    if ((f == kFallFrame || f == 13 || f == 14) && current_tick() == drawn_at) {
      testing_support::save_screen_png("gladiator_berserker_falls_" + std::to_string(f));
      fell = fell || f == kFallFrame;
    }
    // Shot once after the fall, when the 11th event has been handed out and the screen waits.
    if (!closing_saved && fell && d.delivered == 11 && d.settled()) {
      testing_support::save_screen_png("gladiator_berserker_fallen");
      closing_saved = true;
    }
  };
  run_gladiator_games();

  EXPECT_FALSE(player.watchdog_fired());
  EXPECT_EQ(player.pending(), 0u);
  EXPECT_EQ(quit_requested, 0);
  EXPECT_TRUE(fell);
  EXPECT_TRUE(closing_saved);
  EXPECT_GT(fighter_player.health, 0);
  EXPECT_LE(fighter_opponent.health, 0);
  EXPECT_EQ(fighter_opponent.frame, kFightOverFrame);
  const int champion = ds_u8(kGamesChampion), opponent = ds_u8(kGamesOpponent);
  EXPECT_EQ(gladiator(champion).wins(), champion_wins + 1);
  // The fallen berserker's place goes to a recruit of his name, type and style.
  EXPECT_EQ(gladiator(opponent).generation(), 2);
  EXPECT_EQ(gladiator(opponent).wins() + gladiator(opponent).losses(), 0);
  EXPECT_EQ(gladiator(opponent).style(), kBerserkerStyle);
  // The turn of the games is written for this day too.
  EXPECT_EQ(ds_u16(kLastGamesTurn), 7);
}

}  // namespace
