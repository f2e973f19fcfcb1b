// Whole campaigns of turns, headless: a harsh world falls province by province
// to defeat, a prospering one reaches the top rank.
#include <gtest/gtest.h>

#include <algorithm>

#include "campaign/end_of_turn.h"
#include "rules_fixture.h"

namespace {

// Sums is_roman() as 0 or 1 per province. It is the stop condition of the harsh run and is
// expected to reach 27 in the prospering one.
int roman_provinces() {
  int n = 0;
  for (int p = 0; p < kProvinceCount; ++p) n += Province(p).is_roman();
  return n;
}

// What every turn keeps, whatever the data and the draws.
void expect_turn_keeps_ranges(int previous_rank, uint16_t previous_turn) {
  // Each run_end_of_turn advances the turn by exactly one. The rank may only stay or rise, up to
  // 8.
  EXPECT_EQ(turn(), previous_turn + 1);
  EXPECT_GE(rank(), previous_rank);
  EXPECT_LE(rank(), 8);
  EXPECT_GE(prestige(), 0);
  EXPECT_LE(prestige(), 256);
  EXPECT_LE(popularity(), 100);
  // Only Roman provinces are held to the unrest and loyalty ranges; provinces already lost are
  // skipped.
  for (int p = 0; p < kProvinceCount; ++p) {
    Province pr(p);
    if (!pr.is_roman()) continue;
    EXPECT_GE(pr.unrest(), 1) << p;
    EXPECT_LE(pr.unrest(), 100) << p;
    EXPECT_GE(pr.loyalty(), 1) << p;
    EXPECT_LE(pr.loyalty(), 99) << p;
  }
}

// Runs turns until `done` or `limit` turns; returns the turns run.
int play(Recorder& recorder, int limit, const std::function<bool()>& done) {
  // The callouts are taken once, so every turn reports into the same recorder messages and log
  // that the tests count afterwards.
  EndOfTurnCallouts callouts = recorder.callouts();
  int turns = 0;
  // done() is checked before each turn, so a world that is already finished runs zero turns. limit
  // bounds a run that never finishes.
  while (turns < limit && !done()) {
    // Rank and turn are read before the turn so that expect_turn_keeps_ranges can compare them
    // with the values after it.
    int r = rank();
    uint16_t t = turn();
    run_end_of_turn(callouts);
    expect_turn_keeps_ranges(r, t);
    ++turns;
  }
  return turns;
}

TEST(EndOfTurnRun, HarshTaxesLoseEveryProvince) {
  ProvinceSetup harsh;
  harsh.tax_rate = 2;
  harsh.tax_tolerance = 1;
  install(rules_world(harsh));
  // Gives each province its own revolt margin, 3 per index: province 0 gets 0 and province 9 gets
  // 27. They therefore do not all share one threshold.
  for (int p = 0; p < kProvinceCount; ++p) Province(p).set_revolt_margin(static_cast<int8_t>(3 * p));
  // Four legions in slots 0 to 3, standing in provinces 0, 6, 12 and 18.
  for (int slot = 0; slot < 4; ++slot) raise_legion(slot, 6 * slot);
  set_popularity(60);
  set_prestige(40);
  seed_random(20240601);

  Recorder recorder;
  recorder.battle_won = [](int, int, int) { return false; };  // every revolt battle is lost
  // 300 turns is only a ceiling; the run stops as soon as no province is Roman.
  int turns = play(recorder, 300, [] { return roman_provinces() == 0; });
  EXPECT_EQ(roman_provinces(), 0);
  EXPECT_GT(turns, 10) << turns;
  // One "is lost to Rome" message is expected for each of the 27 provinces that fell.
  EXPECT_EQ(std::count_if(recorder.messages.begin(), recorder.messages.end(),
                          [](const std::string& m) { return m.find("is lost to Rome") != std::string::npos; }),
            27);
  EXPECT_EQ(std::count_if(recorder.log.begin(), recorder.log.end(),
                          [](const std::string& m) { return m.rfind("battle ", 0) == 0; }),
            4);
  for (int slot = 0; slot < kLegionCount; ++slot) EXPECT_TRUE(Army(slot).is_free());
  EXPECT_LE(rank(), 7);
}

TEST(EndOfTurnRun, ProsperingEmpireReachesTheTopRank) {
  ProvinceSetup gentle;
  gentle.status = 3;
  gentle.revolt_margin = 60;
  gentle.tax_rate = 1;
  gentle.tax_tolerance = 2;
  gentle.population = 1000;
  install(rules_world(gentle));
  // Without this, a revolt of Rome would stop income and upgrades for the whole turn.
  Province(0).set_revolt_margin(100);  // Rome's mob never takes the city
  // Starting at rank 5, the run needs three rank steps to reach 8 within 60 turns.
  set_turn(10);
  set_popularity(100);
  set_prestige(120);
  set_rank(5);
  seed_random(7);

  Recorder recorder;
  int turns = play(recorder, 60, [] { return rank() == 8; });
  EXPECT_EQ(rank(), 8);
  EXPECT_EQ(roman_provinces(), 27);
  EXPECT_GT(turns, 5) << turns;
  // The treasury must still be positive after the run.
  EXPECT_GT(treasury(), 0);
}

}  // namespace
