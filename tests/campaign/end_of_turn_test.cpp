// The end of turn, stages 1 to 3: popularity, the unrest events' effect,
// armies and fleets, and the province economy with its revolts.
#include <gtest/gtest.h>

#include "campaign/end_of_turn.h"
#include "campaign/province_economy.h"
#include "rules_fixture.h"

namespace {

// Each test starts from a freshly installed rules world. The recorder collects messages, the log
// and battle outcomes through its callouts.
class EndOfTurnTest : public ::testing::Test {
 protected:
  void SetUp() override { install(rules_world()); }
  // Only province p is Roman.
  void only_roman(int p) {
    // Status 0 marks a province as not Roman. Here only p gets status 1, the lowest Roman grade.
    for (int k = 0; k < kProvinceCount; ++k) Province(k).set_status(k == p ? 1 : 0);
  }
  // Rome at the top grade and far from revolt: it neither rises nor falls.
  static void calm_rome() {
    // Status 4 is the top grade, and margin 100 keeps Rome's unrest minus margin from ever
    // exceeding its loyalty.
    Province(0).set_status(4);
    Province(0).set_revolt_margin(100);
  }
  Recorder recorder;
};

TEST_F(EndOfTurnTest, PopularityRecoversByFiveUpToAHundred) {
  // Popularity gains 5 and is clamped to 100. A stored 200 is also brought down to 100.
  const std::pair<int, int> cases[] = {{0, 5}, {94, 99}, {97, 100}, {100, 100}, {200, 100}};
  for (auto [before, after] : cases) {
    set_popularity(static_cast<uint8_t>(before));
    recover_popularity_and_stir_unrest();
    EXPECT_EQ(popularity(), after) << before;
  }
}

// An event counts as running when its flag is -1. Rome's event and the province event each add 15
// to their province's unrest, capped at 100. When both run, only Rome's is applied.
TEST_F(EndOfTurnTest, RunningUnrestEventStirsItsProvince) {
  struct Case {
    int rome_active, province_active, target, unrest_before, rome_after, target_after;
  } cases[] = {
      {-1, 0, 0, 90, 100, 90},    // Rome's unrest lifted, capped at 100
      {-1, 0, 0, 20, 35, 20},
      {-1, -1, 4, 20, 35, 20},    // only one event applies, Rome's first
      {0, -1, 4, 20, 20, 35},
      {0, -1, 4, 85, 85, 100},
      {0, 0, 4, 20, 20, 20},
  };
  for (const Case& c : cases) {
    // Both provinces start each case at the same unrest, so the one left alone shows no change.
    Province(0).set_unrest(static_cast<int8_t>(c.unrest_before));
    Province(4).set_unrest(static_cast<int8_t>(c.unrest_before));
    ds_set_i16(kRomeUnrestActive, static_cast<int16_t>(c.rome_active));
    ds_set_i16(kProvinceUnrestActive, static_cast<int16_t>(c.province_active));
    ds_set_u8(kProvinceUnrestTarget, static_cast<uint8_t>(c.target));
    recover_popularity_and_stir_unrest();
    EXPECT_EQ(Province(0).unrest(), c.rome_after);
    EXPECT_EQ(Province(4).unrest(), c.target_after);
  }
}

// The event's province rose or was taken before the end of turn: no relief
// can reach it, and its unrest is not stirred.
TEST_F(EndOfTurnTest, AProvinceNoLongerRomanIsNotStirred) {
  // The province event is running and points at province 4, but province 4 is no longer Roman
  // (status 0).
  ds_set_i16(kProvinceUnrestActive, -1);
  ds_set_u8(kProvinceUnrestTarget, 4);
  Province(4).set_unrest(20);
  Province(4).set_status(0);
  recover_popularity_and_stir_unrest();
  EXPECT_EQ(Province(4).unrest(), 20);
}

// A target of 200 lies outside the provinces, and nothing may be written for it.
TEST_F(EndOfTurnTest, UnrestTargetOutsideTheProvincesIsLeftAlone) {
  ds_set_i16(kProvinceUnrestActive, -1);
  ds_set_u8(kProvinceUnrestTarget, 200);
  // A static array keeps the full image copy off the stack.
  static uint8_t before[kImageSize];
  std::memcpy(before, ds_image, kImageSize);
  recover_popularity_and_stir_unrest();
  // Every byte except popularity must be unchanged; popularity always recovers on this call.
  for (size_t i = 0; i < kImageSize; ++i) {
    if (i == kPopularity) continue;
    ASSERT_EQ(before[i], ds_image[i]) << i;
  }
}

// Legion a is at 2950/295 against type 1's caps of 3000/300, so both counts stop at the caps.
// Training 98 rises only to 99.
TEST_F(EndOfTurnTest, ArmiesRestAndReplenish) {
  Army a = raise_legion(0, 3);  // type 1: caps 3000 / 300
  a.set_troops_a(2950);
  a.set_troops_b(295);
  a.set_training(98);
  a.set_turn_state(2);
  // Type 0 gains 100 first-class men (1000 to 1100) and leaves its second-class count of 7 alone.
  Army light = raise_legion(1, 3);
  light.set_type(0);  // type 0: no second-class men
  light.set_troops_b(7);
  // A legion aboard a fleet trains faster, 10 to 12, but recruits no one.
  Army aboard = raise_legion(2, 30);
  aboard.set_fleet(1);
  aboard.set_training(10);
  Army garrison = raise_legion(kGarrisonSlot, 0);
  garrison.set_turn_state(1);
  // A fleet with status 1 returns to 0, while a fleet with status kNone is skipped.
  Fleet(0).set_status(1);
  Fleet(2).set_status(kNone);

  replenish_armies_and_fleets();
  EXPECT_EQ(a.turn_state(), 0);
  EXPECT_EQ(a.training(), 99);
  EXPECT_EQ(a.troops_a(), 3000);
  EXPECT_EQ(a.troops_b(), 300);
  EXPECT_EQ(light.troops_a(), 1100);
  EXPECT_EQ(light.troops_b(), 7);
  EXPECT_EQ(aboard.training(), 12);
  EXPECT_EQ(aboard.troops_a(), 1000);  // no recruits at sea
  EXPECT_EQ(aboard.troops_b(), 100);
  EXPECT_EQ(garrison.turn_state(), 1);  // the garrison is not touched
  EXPECT_EQ(garrison.troops_a(), 1000);
  EXPECT_EQ(Fleet(0).status(), 0);
  EXPECT_EQ(Fleet(2).status(), kNone);

  // A second call with type 7: troops stay at 3000 and training stays at its ceiling of 99.
  a.set_type(7);  // no cap of its own: rests but gains no men
  replenish_armies_and_fleets();
  EXPECT_EQ(a.troops_a(), 3000);
  EXPECT_EQ(a.training(), 99);
}

// With full 100, the rate sets income to full x rate / 4: 25, 50, 75 and 100. Rate 0 takes 10 off
// unrest and rate 1 takes 5. Rate 3 adds 10 and rate 4 adds 20. Results clamp to 0..100, so 3 at
// rate 1 ends at 0 here, not at 1.
TEST_F(EndOfTurnTest, TaxRatesSetIncomeAndUnrest) {
  struct Case {
    int rate, unrest, income, unrest_after;
  } cases[] = {
      // wealth 200, status 2: sw 400, full 100
      {0, 6, 0, 0},   {0, 50, 0, 40},  {1, 3, 25, 0},    {1, 50, 25, 45},  {2, 95, 50, 100},
      {2, 99, 50, 100}, {3, 85, 75, 95}, {3, 95, 75, 100}, {4, 85, 100, 100}, {4, 10, 100, 30},
      {5, 33, 77, 33},  // above 4: the old income and unrest stand
  };
  Province p(1);
  p.set_wealth(200);
  for (const Case& c : cases) {
    p.set_tax_rate(static_cast<uint8_t>(c.rate));
    p.set_unrest(static_cast<int8_t>(c.unrest));
    p.set_tax_income(77);
    Taxation t = tax_province(p, 2);
    EXPECT_EQ(t.tax_income, c.income) << c.rate << " " << c.unrest;
    EXPECT_EQ(t.unrest, c.unrest_after) << c.rate << " " << c.unrest;
    EXPECT_EQ(t.full, 100);
  }
  // The full income is wealth x status / 4, here 255 x 5 / 4 = 318. Rate 4 takes all of it, and
  // the byte keeps 318 - 256 = 62.
  p.set_wealth(255);
  p.set_tax_rate(4);
  EXPECT_EQ(tax_province(p, 5).tax_income, static_cast<uint8_t>(318));  // stored as a byte
}

// Margin 100 rules out a revolt, so only the tax effects are observed.
TEST_F(EndOfTurnTest, ProvinceTurnFloorsUnrestAndChargesIntolerableTaxes) {
  only_roman(1);
  Province p(1);
  p.set_revolt_margin(100);
  set_popularity(50);
  p.set_unrest(6);
  p.set_tax_rate(0);
  update_provinces(recorder.callouts());
  EXPECT_EQ(p.unrest(), 1);  // 6 - 10 floors at 0, then at 1
  EXPECT_EQ(popularity(), 50);

  // A rate of 5 exceeds the tolerance of 4. Income and unrest stay as set, and popularity loses 15
  // (50 to 35).
  p.set_tax_rate(5);
  p.set_tax_tolerance(4);
  p.set_tax_income(9);
  p.set_unrest(33);
  update_provinces(recorder.callouts());
  EXPECT_EQ(p.tax_income(), 9);
  EXPECT_EQ(p.unrest(), 33);
  EXPECT_EQ(popularity(), 35);
  // From 10, the 15-point charge floors popularity at 0.
  set_popularity(10);
  update_provinces(recorder.callouts());
  EXPECT_EQ(popularity(), 0);
  EXPECT_EQ(p.full_tax_income(), 50);  // wealth 200 x status 1 / 4
}

// The cases grow population by population_max / 40, capped at the maximum. For example, 4000 / 40
// = 100 gives 1100, 32000 / 40 = 800 gives 20800, and 3950 + 100 is held at 4000. A province
// already at its maximum does not grow.
TEST_F(EndOfTurnTest, PopulationGrowsByAFortiethAtLeastFifty) {
  struct Case {
    int population, max, after;
  } cases[] = {{1000, 1000, 1000}, {1000, 2000, 1050}, {1000, 4000, 1100}, {3950, 4000, 4000}, {20000, 32000, 20800}};
  only_roman(1);
  for (const Case& c : cases) {
    Province(1).set_population(static_cast<int16_t>(c.population));
    Province(1).set_population_max(static_cast<int16_t>(c.max));
    update_provinces(recorder.callouts());
    EXPECT_EQ(Province(1).population(), c.after) << c.population << "/" << c.max;
  }
}

// Province 0 is Roman and province 1 is not. Both regrow troops_a from 1950 and stop at 2000,
// although province 2 shows a gain of 100 (10 to 110). Only Rome's second-class troops move, 100
// to 125.
TEST_F(EndOfTurnTest, NativeTroopsRegrowWhereTheProvinceIsNotRomanAndInRome) {
  only_roman(0);
  for (int p : {0, 1}) {
    Province(p).set_troops_a(1950);
    Province(p).set_troops_b(100);
    Province(p).set_population(1000);
  }
  Province(2).set_troops_a(10);
  update_provinces(recorder.callouts());
  EXPECT_EQ(Province(0).troops_a(), 2000);
  EXPECT_EQ(Province(0).troops_b(), 125);
  EXPECT_EQ(Province(1).troops_a(), 2000);
  EXPECT_EQ(Province(1).population(), 1000);  // a province not Roman does not grow
  EXPECT_EQ(Province(1).tax_income(), 0);
  EXPECT_EQ(Province(2).troops_a(), 110);
  EXPECT_EQ(Province(0).population(), 1100);  // Rome is Roman and grows
}

TEST_F(EndOfTurnTest, LoyaltyAtTheEdges) {
  struct Case {
    int index, status, popularity, prestige, population, population_max, tax_income, full, loyalty;
  } cases[] = {
      {3, 2, 100, 0, 2000, 3000, 0, 100, 30},     // (100000 mod 65536) / 3000 = 11: q 61
      {3, 4, 100, 0, 500, 0, 0, 100, 50},         // no population cap: the population term is 0
      {3, 4, 100, 0, 4000, 4000, 0, 100, 50},     // 200000 kept to 16 bits is 3392: the term is 0
      {3, 4, 100, 0, 1000, 1000, 0, 100, 99},     // q 100: 100 clamps to 99
      {3, 1, 0, 0, 4000, 4000, 0, 100, 1},        // nobody's favour: at least 1
      {3, 1, 100, 0, 0, 4000, 200, 10, 99},       // q wraps to 64677: 16169 clamps to 99
      {3, 4, 100, 0, 0, 4000, 200, 10, 1},        // 64677 read as i16 is negative: 1
      {0, 1, 100, 0, 4000, 4000, 0, 100, 1},      // Rome at prestige 0
      {0, 0, 100, 200, 1000, 1000, 0, 100, 78},   // 200 x 100 x 100 / 25500; status does not enter
      {0, 4, 100, -300, 4000, 4000, 0, 100, 1},   // a negative prestige truncates toward zero
      {0, 4, 255, 256, 1024, 1, 0, 0, 99},        // 256 x 255 x 51250 needs more than 32 bits: 131200
  };
  // province_loyalty takes the index, status and full income as arguments. Popularity, prestige,
  // population, population cap and tax income come from the state set just above. The result is
  // clamped to 1..99, and Rome's formula uses prestige instead of status.
  for (const Case& c : cases) {
    Province p(c.index);
    set_popularity(static_cast<uint8_t>(c.popularity));
    set_prestige(static_cast<int16_t>(c.prestige));
    p.set_population(static_cast<int16_t>(c.population));
    p.set_population_max(static_cast<int16_t>(c.population_max));
    p.set_tax_income(static_cast<uint8_t>(c.tax_income));
    EXPECT_EQ(province_loyalty(c.index, c.status, c.full), c.loyalty)
        << c.index << " pop " << c.popularity << " prestige " << c.prestige;
  }
}

// The cases pit unrest minus margin against a loyalty of 1. 50 - 48 = 2 revolts, while 50 - 49 = 1
// does not. 1 - (-1) = 2 revolts. 100 - (-100) = 200 lies outside a signed byte's range and is
// expected not to revolt.
TEST_F(EndOfTurnTest, RevoltWhenUnrestLessMarginExceedsLoyalty) {
  struct Case {
    int unrest, margin;
    bool revolts;
  } cases[] = {{100, -100, false}, {50, 48, true}, {50, 49, false}, {1, -1, true}, {100, 127, false}};
  only_roman(4);
  for (const Case& c : cases) {
    Province p(4);
    p.set_status(1);
    p.set_revolted(0);
    set_popularity(0);  // loyalty 1
    p.set_tax_rate(5);  // unrest stays as set
    p.set_tax_tolerance(5);
    p.set_unrest(static_cast<int8_t>(c.unrest));
    p.set_revolt_margin(static_cast<int8_t>(c.margin));
    update_provinces(recorder.callouts());
    EXPECT_EQ(p.loyalty(), 1);
    EXPECT_EQ(p.status() == 0, c.revolts) << c.unrest << " " << c.margin;
  }
}

// Province 7 (status 3) revolts: unrest 60 over margin 0, popularity 0.
class RevoltTest : public EndOfTurnTest {
 protected:
  // The rate equals the tolerance, so unrest stays at 60. Popularity 0 gives loyalty 1, and 60 - 0
  // > 1 raises the revolt.
  void SetUp() override {
    EndOfTurnTest::SetUp();
    only_roman(0);
    calm_rome();
    Province p(7);
    p.set_status(3);
    p.set_tax_rate(5);
    p.set_tax_tolerance(5);
    p.set_unrest(60);
    p.set_revolt_margin(0);
    p.set_population(1000);
    p.set_population_max(4000);
    set_popularity(0);
    set_prestige(100);
  }
};

// Legions stand in slots 2, 5 and 9 with numerals IV, XII and XX. Only slot 5 wins its battle, so
// slot 2 loses first, is freed and releases its general. A redraw falls between the two battles,
// and slot 9 never fights.
TEST_F(RevoltTest, LegionsFightOneAfterAnotherUntilOneWins) {
  raise_legion(2, 7, 4, "ALPHA");
  raise_legion(5, 7, 12, "BETA");
  raise_legion(9, 7, 20, "GAMMA");
  General(3).set_status(kGeneralCommanding);
  Army(2).set_general(3);
  recorder.battle_won = [](int, int slot, int) { return slot == 5; };
  update_provinces(recorder.callouts());

  const std::vector<std::string> expected = {
      "message The people of P7 rise in revolt!\nLegio IVALPHA marches to restore order.",
      "battle 7 2 255",
      "redraw",
      "message The people of P7 rise in revolt!\nLegio XIIBETA marches to restore order.",
      "battle 7 5 255",
      "message The revolt in P7 has been crushed.",
  };
  EXPECT_EQ(recorder.log, expected);
  EXPECT_TRUE(Army(2).is_free());
  EXPECT_EQ(Army(2).position(), kNone);
  EXPECT_EQ(General(3).status(), kGeneralFree);
  EXPECT_FALSE(Army(5).is_free());
  EXPECT_EQ(Army(9).position(), 7);  // the third never fought
  // A crushed revolt returns the province at status 1, whatever its grade was before. The garrison
  // figure uses this turn's grown population: 1000 + 4000 / 40 = 1100.
  Province p(7);
  EXPECT_EQ(p.status(), 1);
  EXPECT_EQ(p.revolted(), 0);
  EXPECT_EQ(p.troops_a(), 20 * 60 + 1100);  // this turn's unrest and population
  EXPECT_EQ(p.troops_b(), 0);
  EXPECT_EQ(prestige(), 100);  // -5 for the revolt, +5 for the victory
}

// The first battle is won, so the log holds only the revolt message, one battle and the crushed
// message.
TEST_F(RevoltTest, AWinByTheFirstLeavesTheSecondUntouched) {
  raise_legion(2, 7);
  raise_legion(3, 7);
  recorder.battle_won = [](int, int, int) { return true; };
  update_provinces(recorder.callouts());
  ASSERT_EQ(recorder.log.size(), 3u);
  EXPECT_EQ(recorder.log[1], "battle 7 2 255");
  EXPECT_FALSE(Army(3).is_free());
}

// No legion stands in province 7. The province is lost at once, and fleet 3, based there, is
// re-armed with 12 / 5 = 2 ships of type 1 and reset to status 0.
TEST_F(RevoltTest, WithoutLegionsTheProvinceIsLostAtOnce) {
  ds_set_u16(kEnemyFleetShipType, 1);
  ds_set_u16(kEnemyFleetFullCount, 12);
  Fleet(3).set_home(7);
  Fleet(3).set_status(1);
  // Its slot's type is set to kNone after raising, and it is then moved into the revolting
  // province.
  Army idle = raise_legion(4, 8);
  idle.set_type(kNone);  // a free slot does not fight, wherever it stood
  idle.set_position(7);
  update_provinces(recorder.callouts());
  EXPECT_EQ(recorder.log, std::vector<std::string>{"message The rebels hold P7.\nThe province is lost to Rome."});
  EXPECT_EQ(Province(7).status(), 0);
  EXPECT_EQ(Province(7).revolted(), kNone);
  EXPECT_EQ(Fleet(3).ships(1), 2);  // re-armed with a fifth of its full count
  EXPECT_EQ(Fleet(3).status(), 0);
}

// The cases show prestige loss depending on the province: 5 for provinces 6 and 7, 15 for 5, 30
// for 2. Popularity falls by 20 for each grade above 1, so 80 drops to 60, 40 and 20 for grades 2,
// 3 and 4.
TEST_F(RevoltTest, PopularityAndPrestigeFollowTheProvinceAndItsGrade) {
  struct Case {
    int index, status, prestige_after, popularity_after;
  } cases[] = {
      {7, 1, 95, 80}, {7, 3, 95, 40}, {7, 4, 95, 20}, {2, 4, 70, 20}, {5, 2, 85, 60}, {6, 1, 95, 80},
  };
  for (const Case& c : cases) {
    // Each case reinstalls the world, so a previous revolt's effects do not carry over.
    install(rules_world());
    only_roman(0);
    calm_rome();
    Province p(c.index);
    p.set_status(static_cast<uint8_t>(c.status));
    set_popularity(80);
    set_prestige(100);
    run_revolt(c.index, c.status, recorder.callouts());
    EXPECT_EQ(prestige(), c.prestige_after) << c.index;
    EXPECT_EQ(popularity(), c.popularity_after) << c.index << " " << c.status;
  }
  // At prestige 10, province 2's 30-point loss floors at 0.
  set_prestige(10);
  run_revolt(2, 1, recorder.callouts());
  EXPECT_EQ(prestige(), 0);
}

// Provinces 0 to 9 hold status 2 at rate 1, so each pays 25 and update_provinces returns 250.
// Margin 100 keeps all of them calm.
TEST_F(EndOfTurnTest, IncomeSumsTheRomanProvincesWhileRomeHolds) {
  for (int p = 0; p < kProvinceCount; ++p) {
    Province(p).set_status(p < 10 ? 2 : 0);
    Province(p).set_tax_rate(1);
    Province(p).set_revolt_margin(100);
  }
  set_popularity(50);
  EXPECT_EQ(update_provinces(recorder.callouts()), 10u * 25);  // wealth 200 x 2 >> 4

  // A revolt of Rome stops income and upgrades for the whole turn.
  Province(0).set_revolt_margin(-100);
  Province(0).set_unrest(20);
  // Twenty turns since the last change and popularity 90 would allow an upgrade if Rome held.
  for (int p = 1; p < 10; ++p) Province(p).set_turns_since_status_change(20);
  set_popularity(90);
  EXPECT_EQ(update_provinces(recorder.callouts()), 0u);
  EXPECT_EQ(Province(0).status(), 0);
  for (int p = 1; p < 10; ++p) {
    EXPECT_EQ(Province(p).status(), 2) << p;
    EXPECT_EQ(Province(p).tax_income(), 25) << p;  // still taxed, not paid
  }
}

// With population at its cap and no tax income, loyalty is popularity x status / 4. An upgrade
// needs popularity above 25 x status and at least five turns already counted. It also needs margin
// + loyalty - unrest of 50 or more. In the last case, loyalty 60 x 2 / 4 = 30 and 10 + 30 - 35 =
// 5, which blocks it. A rise resets the counter and adds 1 prestige; otherwise the counter grows
// by 1.
TEST_F(EndOfTurnTest, UpgradeNeedsFavourTimeAndCalm) {
  struct Case {
    int status, popularity, turns_before, margin, unrest;
    bool rises;
  } cases[] = {
      {1, 26, 5, 50, 1, true},   {1, 25, 5, 50, 1, false},  // 25 < popularity
      {1, 26, 4, 50, 1, false},                              // six turns since the last change
      {3, 76, 5, 50, 1, true},   {3, 75, 5, 50, 1, false},
      {2, 60, 5, 10, 35, false},                             // margin + loyalty - unrest below 50
  };
  only_roman(0);
  calm_rome();
  for (const Case& c : cases) {
    Province p(9);
    p.set_status(static_cast<uint8_t>(c.status));
    p.set_turns_since_status_change(static_cast<uint8_t>(c.turns_before));
    p.set_revolt_margin(static_cast<int8_t>(c.margin));
    p.set_unrest(static_cast<int8_t>(c.unrest));
    p.set_tax_rate(5);
    p.set_tax_tolerance(5);
    p.set_tax_income(0);
    p.set_population(1000);
    p.set_population_max(1000);  // loyalty = popularity x status x 100 / 400
    set_popularity(static_cast<uint8_t>(c.popularity));
    set_prestige(40);
    update_provinces(recorder.callouts());
    EXPECT_EQ(p.status(), c.rises ? c.status + 1 : c.status) << c.status << " " << c.popularity;
    EXPECT_EQ(p.turns_since_status_change(), c.rises ? 0 : c.turns_before + 1);
    EXPECT_EQ(prestige(), c.rises ? 41 : 40);
  }
}

// At grade 4, popularity 100 only ages the counter. At 101 the counter resets, while the status
// stays 4 and prestige stays at 256.
TEST_F(EndOfTurnTest, TopGradeRisesOnlyAbovePopularityHundredAndEarnsNoPrestige) {
  only_roman(0);
  calm_rome();
  Province p(9);
  p.set_status(4);
  p.set_turns_since_status_change(5);
  p.set_revolt_margin(60);
  p.set_tax_rate(5);
  p.set_tax_tolerance(5);
  set_prestige(256);
  set_popularity(100);
  update_provinces(recorder.callouts());
  EXPECT_EQ(p.turns_since_status_change(), 6);
  set_popularity(101);
  update_provinces(recorder.callouts());
  EXPECT_EQ(p.status(), 4);
  EXPECT_EQ(p.turns_since_status_change(), 0);
  EXPECT_EQ(prestige(), 256);
}

}  // namespace
