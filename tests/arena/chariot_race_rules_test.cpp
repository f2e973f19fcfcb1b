// The race's rules on the demo image: set-up purchases, wager, grid, track
// path, one race step per case, the placing and the result.
#include <gtest/gtest.h>

#include <array>
#include <cstring>

#include "arena/chariot_race_result.h"
#include "arena/chariot_race_setup.h"
#include "arena/chariot_race_state.h"
#include "arena/race_step.h"
#include "arena/sprite_trees.h"
#include "engine/display.h"
#include "engine/ds_image.h"
#include "engine/random.h"
#include "support/demo_world_fixture.h"
#include "world/campaign_state.h"

namespace {

class RaceRules : public ::testing::Test {
 protected:
  void SetUp() override {
    testing_support::install_demo_world("race_rules");
    seed_random(0x12345678);
    ds_set_u8(kLeaderLaps, 255);
    draw_target = back_buffer;
    for (int i = 0; i < 4; ++i) Chariot(i).set_active(0xFFFF);
  }
  void TearDown() override {
    draw_target = vga_screen;
    std::memset(vga_screen, 0, kPageSize);  // the next suites start from a clear screen
    std::memset(back_buffer, 0, kPageSize);
    testing_support::release_demo_world();
  }
  static uint32_t generator() { return rng_state_a | (uint32_t{rng_state_b} << 16); }
};

TEST_F(RaceRules, RivalsAreDrawnOncePerTurn) {
  ds_set_u16(kTurn, 7);
  ds_set_u16(kRivalsTurn, 6);
  draw_race_rivals();
  EXPECT_EQ(ds_u16(kRivalsTurn), 7);
  std::array<uint8_t, 4> drivers{};
  for (int i = 0; i < 4; ++i) {
    drivers[i] = Chariot(i).driver();
    EXPECT_LT(drivers[i], kRaceDrivers);
    EXPECT_LT(Chariot(i).horse_grade(), 3);
    EXPECT_LT(ds_u8(static_cast<uint16_t>(kRivalStyles + i)), 3);
    const int rating = ds_u8(static_cast<uint16_t>(kRivalRatings + i));
    EXPECT_GE(rating, ds_u8(kRatingBase) - 5);
    EXPECT_LE(rating, ds_u8(kRatingBase) + 5);
  }
  Chariot(2).set_active(0);
  const uint32_t before = generator();
  draw_race_rivals();
  EXPECT_EQ(generator(), before) << "the same turn draws nothing";
  for (int i = 0; i < 4; ++i) {
    EXPECT_EQ(Chariot(i).driver(), drivers[i]);
    EXPECT_EQ(Chariot(i).active(), 0xFFFF);
  }
}

TEST_F(RaceRules, HorsesAndPreparationsAtTheTreasurysEdge) {
  const int price = ds_u8(static_cast<uint16_t>(kHorsePrices + 1));
  ds_set_u16(kTreasury, static_cast<uint16_t>(price - 1));
  EXPECT_FALSE(buy_race_horse(1));
  EXPECT_EQ(ds_u16(kTreasury), price - 1);
  ds_set_u16(kTreasury, static_cast<uint16_t>(price));
  EXPECT_TRUE(buy_race_horse(1));
  EXPECT_EQ(ds_u16(kTreasury), 0);
  EXPECT_EQ(Chariot(kPlayerChariot).horse_grade(), 1);

  struct Case {
    int item, treasury;
    Purchase result;
    int left;
  };
  ds_set_u8(kRivalsSlowed, 0);
  ds_set_u16(kSpeedBought, 0);
  ds_set_u16(kLashesBought, 0);
  for (Case c : {Case{0, 9, Purchase::no_money, 9}, Case{0, 10, Purchase::bought, 0}, Case{0, 10, Purchase::bought, 0},
                 Case{0, 10, Purchase::bought, 0}, Case{0, 10, Purchase::sold_out, 10}, Case{1, 29, Purchase::no_money, 29},
                 Case{1, 30, Purchase::bought, 0}, Case{1, 30, Purchase::sold_out, 30}, Case{2, 50, Purchase::bought, 0},
                 Case{2, 80, Purchase::sold_out, 80}}) {
    ds_set_u16(kTreasury, static_cast<uint16_t>(c.treasury));
    EXPECT_EQ(buy_preparation(c.item), c.result) << c.item << " at " << c.treasury;
    EXPECT_EQ(ds_u16(kTreasury), c.left) << c.item << " at " << c.treasury;
  }
  EXPECT_EQ(ds_u8(kRivalsSlowed), 3);
}

TEST_F(RaceRules, WagerRules) {
  struct Case {
    int treasury, wager, item, result;
  };
  for (Case c : {Case{1000, 250, 0, 4}, Case{1000, 0, 0, 10}, Case{5, 0, 0, 5}, Case{1000, 5, 1, 0},
                 Case{1000, 30, 1, 20}, Case{1000, 0, 2, 100}, Case{60, 0, 2, 60}}) {
    ds_set_u16(kTreasury, static_cast<uint16_t>(c.treasury));
    ds_set_u16(kWager, static_cast<uint16_t>(c.wager));
    change_wager(c.item);
    EXPECT_EQ(ds_u16(kWager), c.result) << c.wager << " item " << c.item;
  }
  Chariot(kPlayerChariot).set_horse_grade(0);
  ds_set_u16(kWager, 40);
  EXPECT_EQ(bet_line(), "Bet 40 at " + std::to_string(ds_u8(kGradeOdds)) + " to 1");
}

TEST_F(RaceRules, GridLanesAreConsecutive) {
  for (int i = 0; i < 4; ++i) Chariot(i).set_horse_grade(static_cast<uint8_t>(i % 3));
  place_chariots_on_grid();
  const int first = chariot_x(0) / 70;
  for (int i = 0; i < 4; ++i) {
    EXPECT_EQ(chariot_x(i), 70 * ((first + i) % 4));
    EXPECT_EQ(chariot_y(i), 100);
    EXPECT_EQ(Chariot(i).lap_distance(), 16500);
    EXPECT_EQ(Chariot(i).laps(), -1);
    EXPECT_EQ(Chariot(i).top_speed(), i == kPlayerChariot ? 100 : 110);
    const uint16_t running = tree_sibling(chariot_word(kChariotTrees, i), 1);
    EXPECT_EQ(TreeNode(running).sprite_base(), grade_byte(kGradeRunSprites, Chariot(i).horse_grade()));
  }
}

TEST_F(RaceRules, TrackPathRunsBetweenPointsAndFillsTheRest) {
  // A short run, a gap, and a corner written twice.
  for (int k = 0; k < kTrackPointCount; ++k) ds_set_i16(static_cast<uint16_t>(kTrackPoints + 4 * k), -1);
  const int pts[5][2] = {{10, 20}, {13, 20}, {13, 22}, {-1, 0}, {50, 60}};
  for (int k = 0; k < 5; ++k) {
    ds_set_i16(static_cast<uint16_t>(kTrackPoints + 4 * k), static_cast<int16_t>(pts[k][0]));
    ds_set_i16(static_cast<uint16_t>(kTrackPoints + 4 * k + 2), static_cast<int16_t>(pts[k][1]));
  }
  TrackPath path;
  build_track_path(path);
  const TrackPoint expected[] = {{10, 20}, {10, 20}, {11, 20}, {12, 20}, {13, 20}, {13, 20}, {13, 21}, {13, 22},
                                 {0xFFFF, 0xFFFF}, {0xFFFF, 0xFFFF}, {50, 60}};
  for (size_t k = 0; k < std::size(expected); ++k) {
    EXPECT_EQ(path[k].x, expected[k].x) << k;
    EXPECT_EQ(path[k].y, expected[k].y) << k;
  }
  EXPECT_EQ(path[kLapUnits - 1].x, 0xFFFF);
}

TEST_F(RaceRules, SpriteTreeWalksStopOnCyclesAndMissingNodes) {
  const uint16_t a = 0xE000, b = 0xE010;
  TreeNode(a).set_next(b);
  TreeNode(a).set_child(0);
  TreeNode(b).set_next(a);  // a cycle
  TreeNode(b).set_child(b);
  int counter = 0;
  init_sprite_tree(a, kTreeSpriteBases, counter);
  EXPECT_EQ(counter, kMaxTreeNodes);
  SpriteBank none;
  TreeNode(a).set_visible(1);
  TreeNode(b).set_visible(1);
  draw_sprite_tree(a, 0, 0, none);  // returns
  EXPECT_EQ(tree_sibling(0, 2), 0);
  const uint8_t first = ds_image[0];
  set_chariot_word(kChariotTrees, 0, 0);
  place_chariots_on_grid();  // chariot 0 has no tree: nothing written at the image's start
  EXPECT_EQ(ds_image[0], first);
}

TEST_F(RaceRules, ALapIsCountedAtEachCrossingAndTheFourthFinishes) {
  place_chariots_on_grid();
  const Chariot c(0);
  set_chariot_x(0, 0);
  for (int i = 1; i < 4; ++i) Chariot(i).set_active(0);
  int crossings = 0;
  ds_set_u16(kRaceFrame, 1);
  for (int frame = 0; frame < 5000 && c.laps() != 3; ++frame) {
    const int before = c.laps();
    c.set_effective_speed(90);
    c.set_command(0);
    move_chariot(0);
    if (c.laps() != before) ++crossings;
  }
  EXPECT_EQ(crossings, 4);
  EXPECT_EQ(c.laps(), 3);
  EXPECT_EQ(chariot_word(kFinishFrames, 0), 1);
  EXPECT_EQ(ds_i8(kLeaderLaps), 3);
}

TEST_F(RaceRules, SectionsOfTheLap) {
  struct Case {
    int unit;
    Section section;
  };
  for (Case c : {Case{0, Section::straight}, Case{1, Section::turn}, Case{41, Section::turn}, Case{42, Section::straight},
                 Case{143, Section::bend}, Case{172, Section::straight}, Case{212, Section::turn}, Case{367, Section::bend}})
    EXPECT_EQ(track_section(c.unit), c.section) << c.unit;
}

TEST_F(RaceRules, ContactsFillTwoSlotsAProbeAndSpillAThird) {
  place_chariots_on_grid();
  // Three chariots stacked right in front of chariot 0's probe 4.
  set_chariot_x(0, 100);
  set_chariot_y(0, 100);
  for (int k = 1; k < 4; ++k) {
    set_chariot_x(k, 100);
    set_chariot_y(k, 68);
  }
  detect_chariot_contacts(0);
  EXPECT_EQ(ds_u8(kContactSlots + 8), 16 + 1);
  EXPECT_EQ(ds_u8(kContactSlots + 9), 32 + 1);
  EXPECT_EQ(ds_u8(kContactSlots + 10), 16 + 2) << "a third contact lands in probe 5's first slot";
  EXPECT_EQ(probe_first(5), 2);
}

TEST_F(RaceRules, LashesComeBackAfter150Frames) {
  place_chariots_on_grid();
  const Chariot p(kPlayerChariot);
  p.set_lashes(2);
  set_chariot_word(kSpurFrames, kPlayerChariot, 10);
  ds_set_u16(kRaceFrame, 159);
  return_lashes();
  EXPECT_EQ(p.lashes(), 2);
  ds_set_u16(kRaceFrame, 160);
  return_lashes();
  EXPECT_EQ(p.lashes(), 3);
  EXPECT_EQ(ds_u16(kLashesChanged), 0xFFFF);
  p.set_lashes(static_cast<int8_t>(grade_byte(kGradeLashes, p.horse_grade())));
  ds_set_u16(kRaceFrame, 400);
  return_lashes();
  EXPECT_EQ(p.lashes(), grade_byte(kGradeLashes, p.horse_grade())) << "never above the grade's maximum";
}

TEST_F(RaceRules, ThePlayerLeftAloneEndsTheRaceAFrameLater) {
  place_chariots_on_grid();
  for (int i = 0; i < 3; ++i) Chariot(i).set_laps(3);
  ds_set_u16(kRaceFrame, 500);
  ds_set_u16(kRaceOver, 0);
  EXPECT_EQ(test_race_end(), 1);
  EXPECT_EQ(ds_u16(kRaceOver), 0xFFFF);
  EXPECT_EQ(chariot_word(kFinishFrames, kPlayerChariot), 501);
}

void finish(int i, int frame, int distance) {
  set_chariot_word(kFinishFrames, i, static_cast<uint16_t>(frame));
  Chariot(i).set_lap_distance(static_cast<uint16_t>(distance));
}

TEST_F(RaceRules, PlacingOrdersByFinishThenDistanceAndBreaksTiesByRule) {
  finish(0, 300, 10);
  finish(1, 0xFFFF, 900);
  finish(2, 280, 10);
  finish(3, 0xFFFF, 800);
  uint32_t before = generator();
  EXPECT_EQ(place_chariots(), (std::array<int, 4>{2, 0, 1, 3}));
  EXPECT_EQ(generator(), before);
  // A four-way dead heat: every comparison draws once; C gives 1 first, E
  // the loser of B (3) second, F the loser of D (2) third.
  for (int i = 0; i < 4; ++i) finish(i, 0xFFFF, 500);
  before = generator();
  const std::array<int, 4> order = place_chariots();
  EXPECT_NE(generator(), before);
  EXPECT_EQ(order, (std::array<int, 4>{1, 3, 2, 0}));
}

TEST_F(RaceRules, ResultPaysMovesOddsAndRating) {
  struct Case {
    int place, odds, wager, prestige, odds_after, prestige_after, treasury_gain;
  };
  for (Case c : {Case{0, 1, 50, 250, 1, 256, 100}, Case{0, 3, 0, 10, 2, 20, 0}, Case{1, 5, 50, 253, 5, 256, 0},
                 Case{2, 5, 50, 256, 5, 256, 0}, Case{3, 4, 50, 0, 5, 0, 0}}) {
    for (int i = 0; i < 4; ++i) finish(i, 100 + 10 * i, 0);
    const int player_frame = 100 + 10 * c.place;
    for (int i = 0, slot = 0; i < 3; ++i, ++slot) {
      if (100 + 10 * slot == player_frame) ++slot;
      finish(i, 100 + 10 * slot, 0);
      Chariot(i).set_driver(5);
    }
    finish(kPlayerChariot, player_frame, 0);
    Chariot(kPlayerChariot).set_horse_grade(0);
    ds_set_u8(kGradeOdds, static_cast<uint8_t>(c.odds));
    ds_set_u16(kWager, static_cast<uint16_t>(c.wager));
    ds_set_i16(kPrestige, static_cast<int16_t>(c.prestige));
    ds_set_u16(kTreasury, 1000);
    ds_set_u16(kRacesWon, 0);
    ds_set_u8(kRatingBase, 94);
    ds_set_u8(static_cast<uint16_t>(kDifficultyLevels + 1), 2);
    Province(5).set_unrest(5);
    EXPECT_EQ(settle_race_result(place_chariots()), c.place);
    EXPECT_EQ(ds_u8(kGradeOdds), c.odds_after) << c.place;
    EXPECT_EQ(ds_i16(kPrestige), c.prestige_after) << c.place;
    EXPECT_EQ(ds_u16(kTreasury), 1000 + c.treasury_gain) << c.place;
    EXPECT_EQ(ds_u16(kRacesWon), c.place == 0 ? 1 : 0);
    EXPECT_LE(ds_u8(kRatingBase), 95);
    EXPECT_EQ(Province(5).unrest(), c.place == 0 ? 5 : 1) << "the winning rival's home calms";
  }
}

TEST_F(RaceRules, CrashedOutLeavesTheRatingAndCalmsTheWinnersHome) {
  for (int i = 0; i < 4; ++i) finish(i, 100 + i, 0);
  finish(kPlayerChariot, 0xFFFF, 0);
  Chariot(0).set_driver(200);  // a province past the map from a saved game
  ds_set_u8(kRatingBase, 80);
  EXPECT_EQ(settle_race_result(place_chariots()), -1);
  EXPECT_EQ(ds_u8(kRatingBase), 80);
  Chariot(0).set_driver(4);
  Province(4).set_unrest(30);
  settle_race_result(place_chariots());
  EXPECT_EQ(Province(4).unrest(), 20);
}

}  // namespace
