/*
 * Tests how a finished gladiator fight is settled: the prestige and win/loss tally, the
 * replacement of fallen fighters, the crowd's verdict on a beaten opponent and the survivor's walk
 * past the fallen one. fight_ended sets grades, builds both fighters and then overwrites health,
 * position and frame, so it must run before any settlement call. The verdict is answered by
 * scripting the fixture's player with a key, clicks or a per-frame hook, and the tests judge
 * whether settlement waited at all by its tick count and the generator state.
 */
#include "arena/gladiator_settlement.h"

#include <gtest/gtest.h>

#include <string>

#include "arena/arena_state.h"
#include "arena/gladiator_data.h"
#include "arena/gladiator_fight.h"
#include "arena/gladiator_screens.h"
#include "engine/clock.h"
#include "engine/input.h"
#include "engine/menus.h"
#include "engine/random.h"
#include "fight_fixture.h"
#include "world/campaign_state.h"

namespace {

using testing_support::FightFixture;

constexpr int kChampion = 0, kOpponent = 2;  // record 1 is a berserker

// The fighters as a fight left them: grades, health, and the fallen one at
// the end of his frames.
void fight_ended(uint8_t pg, uint8_t og, int8_t ph, int8_t oh) {
  gladiator(kChampion).set_grade(pg);
  gladiator(kOpponent).set_grade(og);
  // The fighters are built after the grades are set, and their health, x and frame are assigned
  // afterwards so these values are the ones settlement sees.
  init_gladiator_fighters(kChampion, kOpponent);
  fighter_player.health = ph;
  fighter_opponent.health = oh;
  // The opponent starts left of the player, so the verdict test's final check that opponent.x
  // exceeds player.x shows the survivor walked past.
  fighter_player.x = 150;
  fighter_opponent.x = 130;
  // A health of zero or below counts as down, as the EvenFightLost case with a health of 0 shows.
  if (ph <= 0) fighter_player.frame = kFightOverFrame;
  if (oh <= 0) fighter_opponent.frame = kFightOverFrame;
}

struct PrestigeCase {
  const char* name;
  uint8_t pg, og;
  int8_t ph, oh;
  int16_t before, after;
  int champion_wins, champion_losses, opponent_wins, opponent_losses;
};

class FightPrestige : public FightFixture, public ::testing::WithParamInterface<PrestigeCase> {};

TEST_P(FightPrestige, WinsLossesAndPrestige) {
  const PrestigeCase& c = GetParam();
  // The tallies are cleared so the expected win and loss counts are exact.
  for (int r : {kChampion, kOpponent}) {
    gladiator(r).set_wins(0);
    gladiator(r).set_losses(0);
  }
  fight_ended(c.pg, c.og, c.ph, c.oh);
  set_prestige(c.before);
  award_fight_prestige(kChampion, kOpponent);
  EXPECT_EQ(prestige(), c.after);
  EXPECT_EQ(gladiator(kChampion).wins(), c.champion_wins);
  EXPECT_EQ(gladiator(kChampion).losses(), c.champion_losses);
  EXPECT_EQ(gladiator(kOpponent).wins(), c.opponent_wins);
  EXPECT_EQ(gladiator(kOpponent).losses(), c.opponent_losses);
}

INSTANTIATE_TEST_SUITE_P(
    Table, FightPrestige,
    ::testing::Values(
        // The difference, the win and the upset, three each.
        PrestigeCase{"NoviceBeatsAVeteran", 0, 3, 5, -1, 10, 19, 1, 0, 0, 1},
        PrestigeCase{"VeteranBeatsANovice", 3, 0, 5, 0, 10, 13, 1, 0, 0, 1},
        PrestigeCase{"NoviceOpponentBeatsAVeteranChampion", 3, 0, -2, 4, 10, 16, 0, 1, 1, 0},
        PrestigeCase{"VeteranOpponentBeatsANoviceChampion", 0, 3, 0, 4, 10, 10, 0, 1, 1, 0},
        PrestigeCase{"EvenFightWon", 1, 1, 5, 0, 10, 13, 1, 0, 0, 1},
        PrestigeCase{"EvenFightLost", 1, 1, 0, 5, 10, 10, 0, 1, 1, 0},
        PrestigeCase{"BothDownCountAsLosses", 1, 1, 0, -3, 10, 10, 0, 1, 0, 1},
        PrestigeCase{"CappedAt256", 0, 3, 5, -1, 255, 256, 1, 0, 0, 1},
        PrestigeCase{"EachStepCapped", 0, 2, 5, -1, 250, 256, 1, 0, 0, 1}),
    [](const auto& info) { return std::string(info.param.name); });

// Both fighters are down, so each record is regenerated once and no prompt waits for input.
TEST_F(FightFixture, BothDownAreBothReplacedWithoutAVerdict) {
  fight_ended(1, 1, 0, -1);
  set_prestige(100);
  settle_gladiator_fight(kChampion, kOpponent);
  EXPECT_EQ(prestige(), 103);
  EXPECT_EQ(gladiator(kChampion).generation(), 2);
  EXPECT_EQ(gladiator(kOpponent).generation(), 2);
  EXPECT_EQ(current_tick(), 0u);  // no walk-over, no verdict
}

TEST_F(FightFixture, ABerserkerDiesWithoutAVerdictAndKeepsHisStyle) {
  gladiator(kOpponent).set_style(kBerserkerStyle);
  gladiator(kOpponent).set_type(1);
  gladiator(kOpponent).set_wins(4);
  fight_ended(0, 0, 5, -1);
  // The generator state is saved to prove that replacing a berserker makes no draw.
  const uint16_t a = rng_state_a;
  settle_gladiator_fight(kChampion, kOpponent);
  GladiatorRecord o = gladiator(kOpponent);
  EXPECT_EQ(o.generation(), 2);
  EXPECT_EQ(o.wins(), 0);
  EXPECT_EQ(o.losses(), 0);
  EXPECT_EQ(o.style(), kBerserkerStyle);
  EXPECT_EQ(o.type(), 1);
  EXPECT_EQ(rng_state_a, a);  // a berserker's recruit draws nothing
  EXPECT_EQ(current_tick(), 0u);
  // A berserker's name never carries a numeral.
  EXPECT_EQ(gladiator_title(kOpponent), ds_text(o.name()));
}

// When the berserker wins, only the champion he felled is replaced, and the berserker stays at
// generation 1.
TEST_F(FightFixture, ABerserkersVictimIsReplaced) {
  gladiator(kOpponent).set_style(kBerserkerStyle);
  fight_ended(0, 0, -1, 5);
  settle_gladiator_fight(kChampion, kOpponent);
  EXPECT_EQ(gladiator(kChampion).generation(), 2);
  EXPECT_EQ(gladiator(kOpponent).generation(), 1);
}

TEST_F(FightFixture, AReplacedGladiatorTakesTwoDrawsForTypeAndStyle) {
  GladiatorRecord g = gladiator(4);
  g.set_style(1);
  g.set_wins(3);
  g.set_losses(2);
  g.set_offer_state(kOfferHired);
  // type must be the top bit of the first raw draw (first / 32768 gives 0 or 1), and style the top
  // two bits of the second (second / 16384 gives 0..3).
  seed_random(99);
  const uint16_t first = random_raw(), second = random_raw();
  seed_random(99);
  replace_gladiator(4);
  EXPECT_EQ(g.type(), first / 32768);
  EXPECT_EQ(g.style(), second / 16384);
  EXPECT_EQ(g.generation(), 2);
  EXPECT_EQ(g.wins() + g.losses(), 0);
  EXPECT_EQ(g.offer_state(), kOfferFree);
  // The recruit carries the next numeral after the same name.
  const std::string name(ds_text(g.name()));
  // The title adds the Roman numeral of the generation, II for 2 and III for 3.
  EXPECT_EQ(gladiator_title(4), name + "II");
  replace_gladiator(4);
  EXPECT_EQ(gladiator_title(4), name + "III");
}

// These are the scripted ways of answering the verdict: hold a key, click a box, or close the
// window.
enum class Answer { kHoldUp, kHoldDown, kClickSpare, kClickKill, kCloseWindow };

struct VerdictCase {
  const char* name;
  bool champion_stands;
  int32_t crowd;  // pleased above 4 with two novices
  Answer answer;
  int prestige_change;
  int32_t crowd_after;
  int replaced;  // the record replaced, or -1
};

class Verdicts : public FightFixture, public ::testing::WithParamInterface<VerdictCase> {};

TEST_P(Verdicts, TheCrowdAndTheVerdict) {
  const VerdictCase& c = GetParam();
  fight_ended(0, 0, c.champion_stands ? 5 : -1, c.champion_stands ? -1 : 5);
  crowd_meter = c.crowd;
  set_prestige(100);
  // The fight's own award comes before the verdict: +3 when the novice champion wins an even
  // fight, as in EvenFightWon, and nothing when he loses.
  const int16_t after_fight = c.champion_stands ? 103 : 100;
  // The centre of a box rectangle from the image is the point to click.
  auto centre = [](uint16_t box) {
    Rect r = ds_rect(box);
    return std::pair{(r.x0 + r.x1) / 2, (r.y0 + r.y1) / 2};
  };
  player.key(SDLK_SPACE);  // the prompt
  switch (c.answer) {
    case Answer::kHoldUp:
    case Answer::kHoldDown: {
      SDL_Scancode key = c.answer == Answer::kHoldUp ? SDL_SCANCODE_UP : SDL_SCANCODE_DOWN;
      // The key is held only after the first delivered event, the space for the prompt, so the
      // hold answers the verdict and not the prompt.
      player.each_frame = [key](testing_support::GamesDriver& d) {
        if (d.delivered >= 1) d.hold(key, true);
      };
      break;
    }
    case Answer::kClickSpare: {
      auto [x, y] = centre(kSpareBox);
      player.click(x, y);
      break;
    }
    case Answer::kClickKill: {
      player.click(150, 190);  // outside both boxes: nothing
      auto [x, y] = centre(kKillBox);
      player.click(x, y);
      break;
    }
    case Answer::kCloseWindow:
      player.each_frame = [](testing_support::GamesDriver& d) {
        if (d.delivered >= 1) d.close_window();
      };
      break;
  }
  settle_gladiator_fight(kChampion, kOpponent);
  // A silent watchdog and no pending events mean settlement used every scripted input and returned
  // instead of hanging.
  EXPECT_FALSE(player.watchdog_fired());
  EXPECT_EQ(player.pending(), 0u);
  EXPECT_EQ(prestige(), after_fight + c.prestige_change);
  EXPECT_EQ(crowd_meter, c.crowd_after);
  // A generation of 2 means the record was replaced exactly once.
  EXPECT_EQ(gladiator(kChampion).generation(), c.replaced == kChampion ? 2 : 1);
  EXPECT_EQ(gladiator(kOpponent).generation(), c.replaced == kOpponent ? 2 : 1);
  // The survivor walked past the fallen one.
  EXPECT_GT(fighter_opponent.x, fighter_player.x);
}

// Following the table, a verdict that matches the crowd's wish gives +5 prestige and raises the
// meter by 5 (10 becomes 15, 4 becomes 9). A verdict against it gives -5 and resets the meter to
// 0. A closed window counts as sparing.
INSTANTIATE_TEST_SUITE_P(
    Table, Verdicts,
    ::testing::Values(VerdictCase{"SparedToCheers", true, 10, Answer::kHoldUp, 5, 15, -1},
                      VerdictCase{"SparedAgainstTheCrowd", true, 4, Answer::kClickSpare, -5, 0, -1},
                      VerdictCase{"KilledAgainstTheCrowd", true, 5, Answer::kHoldDown, -5, 0, kOpponent},
                      VerdictCase{"KilledAtTheCrowdsWish", true, 4, Answer::kClickKill, 5, 9, kOpponent},
                      VerdictCase{"TheChampionKilled", false, 2, Answer::kHoldDown, 5, 7, kChampion},
                      VerdictCase{"AClosedWindowSpares", true, 20, Answer::kCloseWindow, 5, 25, -1}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(FightFixture, AWalkOverThatGoesNowhereEnds) {
  // The survivor's advance does not move him.
  FrameRecord(static_cast<uint16_t>(ds_u16(kPlayerFrameTables)), kAdvanceFrame).set_dx(0);
  fight_ended(0, 0, 5, -1);
  player.key(SDLK_SPACE);
  player.each_frame = [](testing_support::GamesDriver& d) {
    if (d.delivered >= 1) d.hold(SDL_SCANCODE_UP, true);
  };
  settle_gladiator_fight(kChampion, kOpponent);
  EXPECT_FALSE(player.watchdog_fired());
  EXPECT_EQ(player.pending(), 0u);
  // With the advance frame's dx set to zero the survivor never moves, so the walk must give up
  // after its pass limit and stay under this tick bound.
  EXPECT_LT(current_tick(), 4u * kWalkOverPassLimit + 100);
}

}  // namespace
