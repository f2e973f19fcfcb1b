// The demo's end-of-turn rules as the game reads them from the demo image.
#include <gtest/gtest.h>

#include <cstring>

#include "world/campaign_state.h"
#include "campaign/end_of_turn_offsets.h"
#include "campaign/hordes_and_enemy_fleets.h"
#include "gamedata/demo_directory.h"
#include "gamedata/demo/end_of_turn.h"

namespace {

class DemoRulesTest : public ::testing::Test {
 protected:
  void SetUp() override { std::memcpy(ds_image, gamedata::demo_image().image().data(), kImageSize); }
};

TEST_F(DemoRulesTest, RankThresholdsRiseWithinPrestige) {
  int previous = 0;
  for (int k = 0; k < kRankCount; ++k) {
    int threshold = ds_i16(static_cast<uint16_t>(kRankThresholds + 2 * k));
    EXPECT_GT(threshold, previous) << k;
    EXPECT_LT(threshold, 256) << k;  // the top rank must be reachable
    previous = threshold;
  }
  for (int k = 0; k <= kRankCount + 1; ++k)  // the status line and the rank-title event
    EXPECT_FALSE(ds_string_at(static_cast<uint16_t>(kRankTitles + 2 * k)).empty()) << k;
}

TEST_F(DemoRulesTest, EveryEventCanHappenAndHasItsMessage) {
  for (int i = 0; i < kRandomEventCount; ++i) {
    RandomEvent e(i);
    EXPECT_LE(e.kind(), 1) << i;
    EXPECT_EQ(e.done(), 0) << i;
    std::string_view text = ds_text(e.text());
    EXPECT_FALSE(text.empty()) << i;
    EXPECT_LT(text.size(), 300u) << i;  // room for the 399 of an event message
  }
  for (uint16_t pointer : {kStormText1, kStormText2, kPlagueText1, kPlagueText2, kRevoltBattleText1,
                           kRevoltBattleText2, kRevoltBattleText3, kProvinceLostText1, kProvinceLostText2,
                           kRevoltCrushedText1, kRevoltCrushedText2})
    EXPECT_FALSE(ds_string_at(pointer).empty()) << pointer;
  for (uint16_t inline_text : {kRomeUnrestText, kProvinceUnrestText1, kProvinceUnrestText2, kRankTitleEventEnd})
    EXPECT_FALSE(ds_text(inline_text).empty()) << inline_text;
  EXPECT_EQ(ds_u8(kRomeUnrestChance), 0);
  EXPECT_EQ(ds_i16(kRomeUnrestActive), 0);
  EXPECT_GT(ds_u8(kScoreIncrement), 0);
}

TEST(DemoRules, RankTitlesWrittenElsewhereAreKept) {
  gamedata::ImageBuilder b;
  b.u16(kRankTitles, b.alloc_text("Nobody"));
  gamedata::write_demo_rules(b);
  std::memcpy(ds_image, b.image().data(), kImageSize);
  EXPECT_EQ(ds_string_at(kRankTitles), "Nobody");
}

}  // namespace

namespace {

// Each end of turn from turn 5 regrows a raiding horde to at most its home's
// caps of men (compared unsigned): a horde that set out above them would lose
// men at the first regrowth without a battle.
TEST_F(DemoRulesTest, EveryStartingHordeIsWithinItsHomesCaps) {
  int hordes = 0;
  for (int h = 0; h < kRaiderHordeCount; ++h) {
    const Horde horde(h);
    if (horde.is_empty()) continue;
    ++hordes;
    ASSERT_LT(horde.home(), kProvinceCount) << h;
    const Province home(horde.home());
    EXPECT_LE(static_cast<uint16_t>(horde.troops_a()), static_cast<uint16_t>(home.troops_a_max())) << h;
    EXPECT_LE(static_cast<uint16_t>(horde.troops_b()), static_cast<uint16_t>(home.troops_b_max())) << h;
  }
  EXPECT_GT(hordes, 0);
}

}  // namespace
