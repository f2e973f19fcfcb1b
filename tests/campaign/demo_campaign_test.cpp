// The demo campaign played headless by a player who gives no orders: the
// starting provinces hold for the first turns, every battle being lost, and
// every message of those turns fits the screen.
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "campaign/end_of_turn.h"
#include "campaign/end_of_turn_offsets.h"
#include "engine/message_box.h"
#include "gamedata/demo/end_of_turn.h"
#include "gamedata/demo_directory.h"
#include "demo_campaign_fixture.h"
#include "rules_fixture.h"
#include "support/demo_world_fixture.h"
#include "support/harness.h"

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

}  // namespace
