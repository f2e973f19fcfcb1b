// The demo campaign played headless by a player who gives no orders: the
// starting provinces hold for the first turns, every battle being lost, and
// every message of those turns fits the screen.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "campaign/end_of_turn.h"
#include "campaign/end_of_turn_offsets.h"
#include "campaign/province_economy.h"
#include "engine/message_box.h"
#include "gamedata/demo/end_of_turn.h"
#include "gamedata/demo/world.h"
#include "gamedata/demo_directory.h"
#include "demo_campaign_fixture.h"
#include "rules_fixture.h"
#include "support/demo_world_fixture.h"
#include "support/harness.h"
#include "world/status_panels.h"

namespace {

class DemoCampaignTest : public DemoCampaignFixture {
 protected:
  DemoCampaignTest() : DemoCampaignFixture("demo_campaign") {}
};

TEST_F(DemoCampaignTest, StartingProvincesHoldThreeTurnsWithNoOrders) {
  const gamedata::ImageBuilder start = gamedata::demo_image();
  for (uint32_t seed : {1u, 2u, 3u, 4u, 5u, 20261217u}) {
    install(start);
    seed_random(seed);
    const std::vector<int> starting = roman_provinces();
    ASSERT_FALSE(starting.empty());
    Recorder recorder;  // every battle is lost
    for (int t = 1; t <= 10; ++t) {
      run_end_of_turn(recorder.callouts());
      if (t > 3) continue;
      for (int p : starting) EXPECT_TRUE(Province(p).is_roman()) << "seed " << seed << ", turn " << t << ", " << p;
    }
    for (const std::string& m : recorder.messages) {
      Rect box = message_box_rect(m);
      EXPECT_TRUE(box.x0 >= 0 && box.x1 <= 319 && box.y0 >= 0 && box.y1 <= 199) << m;
    }
  }
}

// Harsh taxes everywhere lose the demo; a campaign one step from the top rank
// with every province Roman wins it at the next end of turn.
TEST_F(DemoCampaignTest, TheDemoCanBeLostAndWon) {
  seed_random(1);
  for (int p : roman_provinces()) {
    Province(p).set_tax_rate(4);
    Province(p).set_tax_tolerance(0);
  }
  Recorder lost;
  int turns = 0;
  while (!roman_provinces().empty() && turns < 30) {
    run_end_of_turn(lost.callouts());
    ++turns;
  }
  EXPECT_TRUE(roman_provinces().empty()) << turns;

  install(gamedata::demo_image());
  for (int p = 0; p < kProvinceCount; ++p) {
    Province(p).set_status(1);
    Province(p).set_revolt_margin(100);
  }
  set_popularity(100);
  set_prestige(static_cast<int16_t>(gamedata::kDemoRankThresholds[kRankCount - 1]));
  Recorder won;
  run_end_of_turn(won.callouts());
  EXPECT_EQ(rank(), kRankCount);
}

// The province panel names the grades as a player reads them: the province
// taken at the start reads as conquered, and its upgrades as a rise.
TEST_F(DemoCampaignTest, AConqueredProvinceRisesThroughItsGrades) {
  const auto status_line = [] {  // the panel's status, up to the income beside it
    const std::string block = province_block(gamedata::kDemoCisalpina);
    return block.substr(0, block.find(ds_text(kTaxLineText)));
  };
  Province cisalpina(gamedata::kDemoCisalpina);
  ASSERT_EQ(cisalpina.status(), 1);
  EXPECT_EQ(status_line(), "Status: Subdued");
  set_popularity(100);
  Recorder recorder;
  for (const char* expected : {"Status: Allied", "Status: Trusted", "Status: Roman"}) {
    cisalpina.set_revolt_margin(100);
    cisalpina.set_unrest(1);
    cisalpina.set_turns_since_status_change(5);
    update_provinces(recorder.callouts());
    EXPECT_EQ(status_line(), expected);
  }
  EXPECT_EQ(cisalpina.status(), 4);
}

}  // namespace

namespace {

// A revolt as the end of turn announces a province lost with no legion to
// fight for it.
bool lost_to_rebels(const Recorder& recorder, int p) {
  const std::string lost = std::string(ds_string_at(kProvinceLostText1)) + std::string(name_string(p));
  return std::any_of(recorder.messages.begin(), recorder.messages.end(),
                     [&lost](const std::string& m) { return m.rfind(lost, 0) == 0; });
}

class DemoTaxesTest : public DemoCampaignFixture {
 protected:
  DemoTaxesTest() : DemoCampaignFixture("demo_taxes") {}
};

// At the starting rate ("Fair", 1) unrest falls by 5 a turn to its floor of 1,
// so only the unrest events can raise it. Their chances start at 0 and grow by
// 5 from the end of turn 5, so an event starts at the end of turn 6 at the
// earliest and adds 15 a turn from turn 7, less the rate's 5: by turn 9 no
// province holds more than 1 + 3 x 10 = 31, below every starting province's
// revolt margin (Rome 60, Etruria 40, Cisalpina 35), and loyalty is at least 1.
// Whatever the draws and the battles, none of them revolts in those turns.
TEST_F(DemoTaxesTest, StartingProvincesAtTheStartingRateDoNotRevolt) {
  const gamedata::ImageBuilder start = gamedata::demo_image();
  for (uint32_t seed : {1u, 2u, 3u, 4u, 5u, 6u, 7u, 8u, 20261217u}) {
    install(start);
    seed_random(seed);
    const std::vector<int> starting = roman_provinces();
    ASSERT_EQ(starting, (std::vector<int>{gamedata::kDemoRome, gamedata::kDemoCisalpina, gamedata::kDemoEtruria}));
    for (int p : starting) {
      EXPECT_EQ(Province(p).tax_rate(), 1) << p;
      EXPECT_GE(Province(p).revolt_margin(), 35) << p;
    }
    EXPECT_EQ(ds_u8(kEmpireTaxRate), 1);  // and so every conquest
    Recorder recorder;  // every battle is lost
    for (int t = 1; t <= 9; ++t) run_end_of_turn(recorder.callouts());
    for (int p : starting) {
      EXPECT_FALSE(lost_to_rebels(recorder, p)) << "seed " << seed << ", " << p;
      const std::string revolt_battle = "battle " + std::to_string(p) + " ";
      for (const std::string& line : recorder.log)
        EXPECT_FALSE(line.rfind(revolt_battle, 0) == 0 && line.ends_with(" 255")) << "seed " << seed << ", " << line;
    }
  }
}

// Cisalpina (grade 1, wealth 44, 5,250 people of 7,000, unrest 5, margin 35)
// taxed above the starting rate. Its people grow by 7,000 / 40 = 175 a turn.
// Its loyalty is popularity x q / 400 with q = pterm - tterm + 50, the
// population term at most 65,535 / 7,000 = 9 and popularity at most 100:
// - "Heavy" (3): unrest 15, 25, 35, 45; tax (3 x 11) >> 2 = 8, tterm
//   8 x 50 / 12 = 33, loyalty at most 100 x 26 / 400 = 6. At turn 3
//   35 - 35 = 0 is no revolt; at turn 4 45 - 35 = 10 is.
// - "Harsh" (4): unrest 25, 45; tax 11, tterm 45, loyalty at most 3: it
//   revolts at turn 2.
// The rebels are 20 x unrest + people: 900 + 5,250 + 4 x 175 = 6,850 and
// 900 + 5,250 + 2 x 175 = 6,500. The hordes and events wait for turn 5.
TEST_F(DemoTaxesTest, AProvinceTaxedHighRevoltsWithinAFewTurns) {
  struct Case {
    uint8_t rate;
    int revolt_turn;
    int16_t rebels;
  };
  const gamedata::ImageBuilder start = gamedata::demo_image();
  for (const Case& c : {Case{3, 4, 6850}, Case{4, 2, 6500}}) {
    install(start);
    seed_random(1);
    Province cisalpina(gamedata::kDemoCisalpina);
    ASSERT_EQ(cisalpina.population(), 5250);
    ASSERT_EQ(cisalpina.population_max(), 7000);
    ASSERT_EQ(cisalpina.unrest(), 5);
    ASSERT_EQ(cisalpina.revolt_margin(), 35);
    ASSERT_EQ(cisalpina.wealth(), 44);
    cisalpina.set_tax_rate(c.rate);
    Recorder recorder;
    int t = 0;
    while (cisalpina.is_roman() && t < 10) {
      run_end_of_turn(recorder.callouts());
      ++t;
    }
    EXPECT_EQ(t, c.revolt_turn) << int{c.rate};
    EXPECT_TRUE(lost_to_rebels(recorder, gamedata::kDemoCisalpina)) << int{c.rate};
    EXPECT_EQ(cisalpina.troops_a(), c.rebels) << int{c.rate};
    EXPECT_TRUE(Province(gamedata::kDemoEtruria).is_roman()) << int{c.rate};
  }
}

}  // namespace
