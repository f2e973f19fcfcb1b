// The demo's hordes played headless: they give a player who only ends turns
// time before they strike, and over a campaign they are met on land and at sea.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <vector>

#include "campaign/end_of_turn.h"
#include "campaign/hordes_and_enemy_fleets.h"
#include "gamedata/demo_directory.h"
#include "demo_campaign_fixture.h"
#include "rules_fixture.h"
#include "support/demo_world_fixture.h"
#include "support/harness.h"
#include "world/horde_fleet.h"

namespace {

class DemoHordesTest : public DemoCampaignFixture {
 protected:
  DemoHordesTest() : DemoCampaignFixture("demo_hordes") {}
};

// With no orders and every battle lost, no horde takes a starting province
// before turn 8: the first hordes start three moves away at the least, and
// those spawned at turn 5 are two. (The provinces' own unrest is another
// matter: a revolt may come sooner where an unrest event strikes.)
TEST_F(DemoHordesTest, NoHordeTakesAStartingProvinceBeforeTurnEight) {
  const gamedata::ImageBuilder start = gamedata::demo_image();
  for (uint32_t seed = 1; seed <= 12; ++seed) {
    install(start);
    seed_random(seed);
    const std::vector<int> starting = roman_provinces();
    Recorder recorder;  // every battle is lost
    while (turn() < 7) {
      run_end_of_turn(recorder.callouts());
      for (int p : starting) {
        if (Province(p).is_roman()) continue;
        const std::string revolt = "The rebels hold " + std::string(name_string(p));
        EXPECT_TRUE(std::any_of(recorder.messages.begin(), recorder.messages.end(),
                                [&revolt](const std::string& m) { return m.rfind(revolt, 0) == 0; }))
            << "seed " << seed << ", turn " << turn() << ", " << p;
      }
    }
    // Nor was one met on land: the only battles are with rebels (slot 255).
    for (const std::string& line : recorder.log) {
      if (line.rfind("battle ", 0) == 0) {
        EXPECT_EQ(line.substr(line.size() - 4), " 255") << line;
      }
    }
  }
}

// A player who beats every horde met: the fleet's battle sinks the horde's
// ships, as the naval battle does.
struct Campaign {
  Recorder recorder;
  int land_meetings = 0, sea_meetings = 0, spawned = 0;

  Campaign() {
    recorder.battle_won = [this](int, int, int horde_slot) {
      land_meetings += horde_slot < kRaiderHordeCount;
      return true;
    };
    recorder.naval_result = [this](int, int) {
      ++sea_meetings;
      const int h = Fleet(kHordeFleetSlot).cargo();
      if (is_horde_slot(h)) Horde(h).set_alive(0);
      return kNavalResultEnemyGone;
    };
  }
  void play(int turns) {
    for (int t = 0; t < turns; ++t) {
      std::vector<bool> alive(kRaiderHordeCount);
      for (int h = 0; h < kRaiderHordeCount; ++h) alive[static_cast<size_t>(h)] = !Horde(h).is_empty();
      run_end_of_turn(recorder.callouts());
      for (int h = 0; h < kRaiderHordeCount; ++h) spawned += !alive[static_cast<size_t>(h)] && !Horde(h).is_empty();
    }
  }
};

TEST_F(DemoHordesTest, ThirtyTurnsMeetHordesOnLandAndAtSeaTheSameWayEachTime) {
  const gamedata::ImageBuilder start = gamedata::demo_image();
  std::vector<uint8_t> first_end;
  std::vector<std::string> first_log;
  for (int run = 0; run < 2; ++run) {
    install(start);
    seed_random(20261217);
    Campaign campaign;
    campaign.play(30);
    EXPECT_GT(campaign.land_meetings, 0);
    EXPECT_GT(campaign.sea_meetings, 0);
    EXPECT_GT(campaign.spawned, 0);
    EXPECT_EQ(turn(), 30);
    EXPECT_TRUE(Province(0).is_roman());
    for (const std::string& m : campaign.recorder.messages) {
      Rect box = message_box_rect(m);
      EXPECT_TRUE(box.x0 >= 0 && box.x1 <= 319 && box.y0 >= 0 && box.y1 <= 199) << m;
    }
    if (run == 0) {
      first_end.assign(ds_image, ds_image + kImageSize);
      first_log = campaign.recorder.log;
    } else {
      EXPECT_EQ(campaign.recorder.log, first_log);
      EXPECT_TRUE(std::equal(first_end.begin(), first_end.end(), ds_image));
    }
  }
}

}  // namespace
