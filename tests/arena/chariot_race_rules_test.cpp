// The race's rules on the demo image: set-up purchases, wager, grid, track
// path, one race step per case, the placing and the result.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <set>
#include <vector>

#include "arena/chariot_race.h"
#include "arena/chariot_race_result.h"
#include "arena/chariot_race_setup.h"
#include "arena/chariot_race_state.h"
#include "arena/race_drawing.h"
#include "arena/race_step.h"
#include "arena/sprite_trees.h"
#include "engine/display.h"
#include "engine/ds_image.h"
#include "engine/input.h"
#include "engine/random.h"
#include "gamedata/demo_directory.h"
#include "support/demo_world_fixture.h"
#include "support/harness.h"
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

// The player's card bears Rome's name (0); a rival drawing a name already on
// a card takes the next free one after it (26 wrapping to 0), and the draws
// stay four per chariot: a name that is free is the one drawn.
TEST_F(RaceRules, NoTwoCardsBearOneName) {
  int clashes = 0;
  for (uint32_t seed = 1; seed <= 300; ++seed) {
    SCOPED_TRACE(seed);
    seed_random(seed);
    std::array<uint32_t, 4> drawn{};
    for (int i = 0; i < 4; ++i) {
      drawn[i] = random_below(27);
      for (int k = 0; k < 3; ++k) random_raw();  // grade, style, rating
    }
    const uint32_t after = generator();
    seed_random(seed);
    ds_set_u16(kTurn, static_cast<uint16_t>(seed));
    draw_race_rivals();
    EXPECT_EQ(generator(), after);
    std::set<uint32_t> names = {0};
    for (int i = 0; i < 3; ++i) {
      const uint32_t name = Chariot(i).driver();
      EXPECT_LT(name, 27u);
      uint32_t next_free = drawn[i];
      while (names.count(next_free) != 0) next_free = (next_free + 1) % 27;
      EXPECT_EQ(name, next_free) << "drawn " << drawn[i];
      if (next_free != drawn[i]) ++clashes;
      EXPECT_TRUE(names.insert(name).second) << "rival " << i << " is named as another card";
    }
  }
  EXPECT_GT(clashes, 0);  // the seeds meet the case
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

// The rules one by one. The draws a rule takes are foretold by the game's
// generator as its formula goes (not by calling it), so each table names the
// values the rule must reach from the draws it is given.
struct Draws {
  uint16_t a, b;
  static Draws now() { return {rng_state_a, rng_state_b}; }
  uint16_t raw() {
    a = static_cast<uint16_t>(a * 31421u + 6927u);
    b = static_cast<uint16_t>(b * 6927u + 31421u);
    return static_cast<uint16_t>(a ^ b);
  }
  int below(uint32_t n) { return static_cast<int>((uint32_t{raw()} * n) >> 16); }
  bool operator==(const Draws& o) const { return a == o.a && b == o.b; }
};

// A seed whose first raw draw satisfies `wanted`.
void seed_for(const std::function<bool(uint16_t)>& wanted) {
  for (uint32_t seed = 1;; ++seed) {
    Draws d{static_cast<uint16_t>(seed), static_cast<uint16_t>(seed >> 16)};
    if (wanted(d.raw())) {
      seed_random(seed);
      return;
    }
  }
}

constexpr int kStraight = 100, kTurn = 20, kBend = 150;
constexpr int kFar = -1000;  // a row no probe reaches

// Every chariot on the straight, far apart; probes and contact boxes made
// plain: each probe a small square of its own around the chariot, and
// another chariot's bump and hit boxes the single point of its position, so
// a chariot standing in a probe fills its two slots with bump then hit.
class RaceRuleTables : public RaceRules {
 protected:
  void SetUp() override {
    RaceRules::SetUp();
    prepare();
  }
  // The next case of a table starts from the demo's image again.
  void fresh() {
    static const Bytes demo = gamedata::demo_image().image();
    std::memcpy(ds_image, demo.data(), kImageSize);
    seed_random(0x12345678);
    ds_set_u8(kLeaderLaps, 255);
    for (int i = 0; i < 4; ++i) Chariot(i).set_active(0xFFFF);
    prepare();
  }
  void prepare() {
    for (int i = 0; i < 4; ++i) {
      int counter = 0;
      init_sprite_tree(chariot_word(kChariotTrees, i), chariot_word(kTreeSpriteBases, i), counter);
      Chariot(i).set_horse_grade(static_cast<uint8_t>(i % 3));
    }
    place_chariots_on_grid();
    reset_race_step_state();
    const int probes[6][4] = {{30, 0, 40, 10},    {30, -20, 40, -10}, {-40, -20, -30, -10},
                              {-40, 0, -30, 10},  {0, -40, 0, -30},   {0, 30, 0, 40}};
    for (int p = 0; p < 6; ++p) box(static_cast<uint16_t>(kProbeBoxes + 8 * p), probes[p]);
    const int point[4] = {0, 0, 0, 0};
    box(kContactBoxes, point);
    box(static_cast<uint16_t>(kContactBoxes + 8), point);
    for (int i = 0; i < 4; ++i) {
      at_unit(i, kStraight);
      put(i, 100, i == kPlayerChariot ? 100 : kFar - 100 * i);
      set_chariot_word(kSpurFrames, i, 0);
    }
    ds_set_u16(kRaceFrame, 50);
  }
  static void box(uint16_t at, const int (&b)[4]) {
    for (int k = 0; k < 4; ++k) ds_set_i16(static_cast<uint16_t>(at + 2 * k), static_cast<int16_t>(b[k]));
  }
  static void at_unit(int i, int unit) {
    Chariot(i).set_lap_distance(static_cast<uint16_t>(unit * kUnitDistance));
    ds_set_u16(static_cast<uint16_t>(kLapUnitsTable + 4 * i), static_cast<uint16_t>(unit));
    ds_set_u16(static_cast<uint16_t>(kLapUnitsTable + 4 * i + 2), static_cast<uint16_t>(unit));
  }
  static void put(int i, int x, int y) {
    set_chariot_x(i, x);
    set_chariot_y(i, y);
  }
  static void slots(int p, uint8_t a, uint8_t b) {
    ds_set_u8(static_cast<uint16_t>(kContactSlots + 2 * p), a);
    ds_set_u8(static_cast<uint16_t>(kContactSlots + 2 * p + 1), b);
  }
  static void chance(int grade, int c) {
    ds_set_u8(static_cast<uint16_t>(kGradeIncidentChance + grade), static_cast<uint8_t>(c));
  }
  static uint16_t pose_node(int i, int pose) {
    uint16_t node = TreeNode(tree_sibling(chariot_word(kChariotTrees, i), 1)).child();
    for (int k = 0; k < pose; ++k) node = TreeNode(node).next();
    return node;
  }
  static RaceStanding standing(uint16_t mine, uint16_t leader) {
    return RaceStanding{{mine, 0, 0, 0}, leader};
  }
};

// On the straight, chariot 0 at (100, 100) in lane 6 or 11; the first rule
// that holds decides, and a held command runs its 25 frames.
TEST_F(RaceRuleTables, TheComputersChoicesOnTheStraight) {
  struct Case {
    const char* name;
    int x;               // chariot 0's x; it stands at row 100
    int other, ox, oy;   // a chariot placed in a probe, or -1
    bool leads_fast;     // chariot 0 leads at top speed + 10
    uint16_t raw_from, raw_to;  // the range of the first raw draw
    uint8_t command, held;
    bool holds;
  };
  const Case cases[] = {
      {"player at the right front", 100, kPlayerChariot, 135, 85, false, 0, 0xFFFF, 10, 10, true},
      {"player on the right", 100, kPlayerChariot, 135, 105, false, 0, 0xFFFF, 3, 0, true},
      {"player at the left front", 100, kPlayerChariot, 65, 85, false, 0, 0xFFFF, 9, 9, true},
      {"player on the left", 100, kPlayerChariot, 65, 105, false, 0, 0xFFFF, 2, 0, true},
      {"a rival on the right front", 100, 1, 135, 85, false, 0, 0xFFFF, 1, 0, false},
      {"anyone ahead, inner lanes", 100, 1, 100, 65, false, 0, 0xFFFF, 10, 10, true},
      {"anyone ahead, lane 7", 112, 1, 112, 65, false, 0, 0xFFFF, 9, 9, true},
      {"leading fast, low draw", 100, -1, 0, 0, true, 0, 19660, 0, 0, true},
      {"leading fast, middle draw", 100, -1, 0, 0, true, 19661, 45875, 9, 9, true},
      {"leading fast, high draw", 100, -1, 0, 0, true, 45876, 0xFFFF, 10, 10, true},
      {"inner lanes whip", 100, -1, 0, 0, false, 0, 0xFFFF, 1, 0, false},
      {"outer lane, bit 15 set", 176, -1, 0, 0, false, 0x8000, 0xFFFF, 1, 0, false},
      {"outer lane, bit 15 clear", 176, -1, 0, 0, false, 0, 0x7FFF, 9, 9, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    fresh();
    const Chariot me(0);
    put(0, c.x, 100);
    if (c.other >= 0) put(c.other, c.ox, c.oy);
    put(kPlayerChariot, c.other == kPlayerChariot ? c.ox : 100, c.other == kPlayerChariot ? c.oy : kFar);
    me.set_top_speed(100);
    me.set_speed(c.leads_fast ? 110 : 109);
    seed_for([&c](uint16_t r) { return r >= c.raw_from && r <= c.raw_to; });
    const RaceStanding st = standing(500, c.leads_fast ? 500 : 501);
    decide_computer_chariot(0, st);
    EXPECT_EQ(me.command(), c.command);
    // Held: 24 more frames of the held command, then none; else the rules
    // decide again at once.
    for (int frame = 1; frame <= 25; ++frame) {
      me.set_command(77);
      decide_computer_chariot(0, st);
      const uint8_t expected = !c.holds ? c.command : (frame < 25 ? c.held : 0);
      const bool drawn = c.raw_from != 0 || c.raw_to != 0xFFFF;  // a new draw may decide otherwise
      if (c.holds || !drawn) {
        EXPECT_EQ(me.command(), expected) << "frame " << frame;
      }
      if (!c.holds) break;
    }
  }
}

TEST_F(RaceRuleTables, ARivalBehindTheLeaderReinsWhileThePlayerCrashes) {
  Chariot(kPlayerChariot).set_state(kStateCrashing);
  const Draws before = Draws::now();
  decide_computer_chariot(0, standing(400, 401));
  EXPECT_EQ(Chariot(0).command(), 8);
  EXPECT_TRUE(Draws::now() == before) << "nothing else is done";
  decide_computer_chariot(0, standing(401, 401));
  EXPECT_NE(Chariot(0).command(), 8) << "the leader drives on";
}

// In a turn or bend: the curve target by difficulty, rating and style, the
// speed held to it (never below 20), and the steering of levels 1..3.
TEST_F(RaceRuleTables, TheComputersChoicesInTheCurves) {
  struct Case {
    int level, rating, style;
    int unit;
    int speed;
  };
  const Case cases[] = {
      {0, 0, 0, kTurn, 120},    // r >= rating: the base
      {0, 100, 0, kTurn, 120},  // r < rating: cut by a quarter of the deviation
      {0, 100, 1, kBend, 120},  // by a half
      {0, 100, 2, kTurn, 120},  // by three quarters
      {0, 100, 3, kTurn, 120},  // style 3: the target stays
      {1, 100, 0, kTurn, 120},  // cut by an eighth, then perhaps steer left
      {1, 100, 2, kBend, 120},
      {1, 0, 1, kTurn, 30},
      {2, 100, 1, kTurn, 120},  // the base; steers left one time in eight
      {3, 50, 0, kBend, 120},   // the base; one time in four
      {4, 100, 0, kTurn, 120},  // any other level: the target stays
      {3, 0, 0, kTurn, 10},     // never below 20
  };
  const int x = 100, lane = 6, base = 56 + 4 * lane;
  for (const Case& c : cases) {
    for (uint32_t seed : {1u, 7u, 0xBEEFu, 0x12345u, 0xFFFF0000u}) {
      SCOPED_TRACE(::testing::Message() << "level " << c.level << " rating " << c.rating << " style " << c.style
                                        << " seed " << seed);
      const Chariot me(0);
      at_unit(0, c.unit);
      put(0, x, 100);
      me.set_speed(static_cast<uint8_t>(c.speed));
      me.set_command(0);
      ds_set_u8(static_cast<uint16_t>(kDifficultyLevels + 1), static_cast<uint8_t>(c.level));
      ds_set_u8(static_cast<uint16_t>(kRivalRatings + 0), static_cast<uint8_t>(c.rating));
      ds_set_u8(static_cast<uint16_t>(kRivalStyles + 0), static_cast<uint8_t>(c.style));
      ds_set_u8(static_cast<uint16_t>(kTargetSpeeds + 0), 77);
      seed_random(seed);
      Draws d = Draws::now();
      const int r = d.below(100);
      const int dev = std::abs(r - c.rating);
      int target = 77;
      bool steers = false;
      if (c.level <= 1) {
        const int cuts[2][3] = {{dev / 4, dev / 2, 3 * dev / 4}, {dev / 8, dev / 4, 3 * dev / 8}};
        if (r >= c.rating) target = base;
        else if (c.style < 3) target = base + d.below(static_cast<uint32_t>(dev)) - cuts[c.level][c.style];
        if (c.level == 1) steers = uint32_t{d.raw()} * 3 <= 65535;
      } else if (c.level <= 3) {
        target = base;
        steers = uint32_t{d.raw()} * (c.level == 2 ? 8 : 4) <= 65535;
      }
      decide_computer_chariot(0, standing(500, 500));
      EXPECT_EQ(ds_u8(static_cast<uint16_t>(kTargetSpeeds + 0)), static_cast<uint8_t>(target));
      EXPECT_EQ(me.speed(), std::max(std::min(c.speed, target & 0xFF), 20));
      EXPECT_EQ(me.command(), steers ? 9 : 0);
      EXPECT_TRUE(Draws::now() == d) << "the draws of the rule and no more";
    }
  }
}

// The curve: effective speed, sway, overturning, skidding and drift.
TEST_F(RaceRuleTables, TheCurve) {
  struct Case {
    const char* name;
    int unit, x, speed, sway, effective;
    int loss;  // lane_speed_loss of the chariot's lane
    bool rival_outside;  // a chariot in probe 1 (right front)
    int want_effective, want_sway, want_x;
    bool overturns;  // the chariot is wrecked: its draw below 15 is below the excess speed
    int draw = -1;   // the overturn draw below 15 the case is given, or -1 for the table's seed (3)
  };
  const Case cases[] = {
      // Straight: the sway eases by 3 and the effective speed is the speed.
      {"straight", kStraight, 100, 70, 5, 1, 9, false, 70, 2, 100, false},
      {"straight, sway 2", kStraight, 100, 70, 2, 1, 9, false, 70, 0, 100, false},
      // Lane 5 (x 80): 4s + 60 = 80. A turn loses loss * v / 80.
      {"turn, slow", kTurn, 80, 40, 0, 1, 10, false, 35, 3, 80, false},  // m 40: settles at 5, e 5
      {"turn, skidding outward", kTurn, 80, 70, 0, 1, 10, false, 62, 3, 82, false},  // m 10: settles 13, drifts 13/8+1
      {"turn, skidding at lane 14", kTurn, 224, 110, 0, 1, 4, false, 107, 3, 224, false},  // lane 14 never drifts
      {"turn, skid into a rival", kTurn, 80, 70, 6, 1, 10, true, 62, 9, 80, false},
      {"turn, too fast", kTurn, 80, 84, 14, 1, 10, false, 74, 15, 80, true},  // m -4: sway to 15, e 4, 3 < 4
      {"turn, far too fast", kTurn, 80, 100, 0, 1, 10, false, 88, 3, 83, true},  // m -20: always over
      // Over when the draw is below the excess: 4 is not below 4, 3 is.
      {"turn, too fast, drawn at the excess", kTurn, 80, 84, 14, 1, 10, false, 74, 15, 80, false, 4},
      {"turn, too fast, drawn below the excess", kTurn, 80, 84, 14, 1, 10, false, 74, 15, 80, true, 3},
      // A skid from 9 on: e 9 drifts 9/8+1, e 8 holds its lane.
      {"turn, m 24 settles at 9 and skids", kTurn, 80, 56, 0, 1, 10, false, 49, 3, 82, false},
      {"turn, m 28 settles at 8, no skid", kTurn, 80, 52, 0, 1, 10, false, 46, 3, 80, false},
      {"turn, 9 too fast skids, drawn at the excess", kTurn, 80, 89, 0, 1, 10, false, 78, 3, 82, false, 9},
      {"turn, 9 too fast skids, drawn below", kTurn, 80, 89, 0, 1, 10, false, 78, 3, 82, true, 8},
      // A bend keeps the effective speed of the last frame.
      {"bend", kBend, 80, 70, 0, 33, 10, false, 33, 3, 80, false},
      // 8 bits: 60 - 200 is 116, so a great speed settles the sway at 0.
      {"bend, speed 200 in lane 0", kBend, 0, 200, 9, 33, 10, false, 33, 6, 0, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    fresh();
    const Chariot me(0);
    at_unit(0, c.unit);
    put(0, c.x, 100);
    me.set_speed(static_cast<uint8_t>(c.speed));
    me.set_sway(static_cast<uint8_t>(c.sway));
    me.set_effective_speed(static_cast<uint8_t>(c.effective));
    me.set_command(0);
    me.set_hit_points(10);
    ds_set_u8(static_cast<uint16_t>(kLaneSpeedLoss + c.x / 16), static_cast<uint8_t>(c.loss));
    chance(me.horse_grade(), 100);
    if (c.rival_outside) {
      put(1, c.x + 35, 85);
      Chariot(1).set_hit_points(10);
      chance(Chariot(1).horse_grade(), 100);
    }
    if (c.draw < 0)
      seed_random(0xACE);
    else
      seed_for([&c](uint16_t raw) { return static_cast<int>((uint32_t{raw} * 15) >> 16) == c.draw; });
    steer_through_curve(0);
    EXPECT_EQ(me.effective_speed(), c.want_effective);
    EXPECT_EQ(me.sway(), c.want_sway);
    EXPECT_EQ(TreeNode(tree_sibling(chariot_word(kChariotTrees, 0), 1)).dx(), c.want_sway) << "the car sways";
    EXPECT_EQ(chariot_x(0), c.want_x);
    EXPECT_EQ(me.command(), c.overturns ? kStateWrecked : 0);
    if (c.rival_outside) {
      EXPECT_EQ(Chariot(1).hit_points(), 8) << "both rolls against it hit";
      EXPECT_EQ(me.hit_points(), 8) << "and both of the rival's";
    }
  }
}

// Contacts past a probe's two slots spill into the next probe's first slots,
// where that probe's own contacts overwrite them; past the twelfth slot they
// are dropped, and the byte after the slots (leader_laps) keeps its value.
TEST_F(RaceRuleTables, ContactsSpillAndStopAtTheTwelfthSlot) {
  struct Case {
    const char* name;
    int at[3][2];  // where chariots 1..3 stand (x, y); chariot 0 is at (100, 100)
    uint8_t probe4[2], probe5[2];
  };
  const Case cases[] = {
      {"two ahead spill behind", {{100, 65}, {100, 65}, {100, kFar}}, {16 + 1, 32 + 1}, {16 + 2, 32 + 2}},
      {"two ahead, one behind", {{100, 65}, {100, 65}, {100, 135}}, {16 + 1, 32 + 1}, {16 + 3, 32 + 3}},
      {"three behind", {{100, 135}, {100, 135}, {100, 135}}, {0, 0}, {16 + 1, 32 + 1}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    fresh();
    put(0, 100, 100);
    for (int k = 0; k < 3; ++k) put(k + 1, c.at[k][0], c.at[k][1]);
    detect_chariot_contacts(0);
    EXPECT_EQ(ds_u8(kContactSlots + 8), c.probe4[0]);
    EXPECT_EQ(ds_u8(kContactSlots + 9), c.probe4[1]);
    EXPECT_EQ(ds_u8(kContactSlots + 10), c.probe5[0]);
    EXPECT_EQ(ds_u8(kContactSlots + 11), c.probe5[1]);
    EXPECT_EQ(ds_u8(kLeaderLaps), 255);
  }
}

// A lash lands on the chosen slot of the probe: the bump when the hit came
// first; a ram (incident) rolls against the roller's grade and prefers the hit.
TEST_F(RaceRuleTables, LashesAndRamsOnTheChosenSlot) {
  struct Case {
    const char* name;
    bool ram;
    uint8_t a, b;     // the probe's two slots
    int hp, lashes, speed, top, state;
    int chance;       // the roller's grade, for rams
    int want_hp, want_lashes;
    uint8_t want_command;
  };
  const uint8_t bump1 = 16 + 1, hit1 = 32 + 1, bump2 = 16 + 2, hit2 = 32 + 2;
  const Case cases[] = {
      {"lash: hit", false, hit1, 0, 5, 9, 50, 100, 0, 0, 4, 9, 0},
      {"lash: the last hit point", false, hit1, 0, 1, 9, 50, 100, 0, 0, 0, 9, kStateWrecked},
      {"lash: a wreck stays a wreck", false, hit1, 0, 1, 9, 50, 100, kStateWrecked, 0, 0, 9, 0},
      {"lash: bump", false, bump1, hit1, 5, 9, 50, 100, 0, 0, 5, 8, 0},
      {"lash: hit then bump takes the bump", false, hit2, bump1, 5, 1, 50, 100, 0, 0, 5, 0, 0},
      {"ram: none rolled", true, hit1, 0, 5, 9, 50, 100, 0, 0, 5, 9, 0},
      {"ram: bump then hit takes the hit", true, bump1, hit1, 5, 9, 50, 100, 0, 100, 3, 9, 0},
      {"ram: hit first", true, hit1, bump2, 2, 9, 50, 100, 0, 100, 0, 9, kStateWrecked},
      {"ram: bump", true, bump1, 0, 5, 9, 120, 100, 0, 100, 5, 8, 0},
      {"ram: an empty slot", true, 0, 0, 5, 9, 50, 100, 0, 100, 5, 9, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    fresh();
    const Chariot k(1);
    k.set_hit_points(static_cast<int8_t>(c.hp));
    k.set_lashes(static_cast<int8_t>(c.lashes));
    k.set_speed(static_cast<uint8_t>(c.speed));
    k.set_top_speed(static_cast<uint8_t>(c.top));
    k.set_state(static_cast<uint8_t>(c.state));
    k.set_command(0);
    chance(Chariot(0).horse_grade(), c.chance);
    slots(2, c.a, c.b);
    Draws d = Draws::now();
    int speed = c.speed;
    if (c.ram) {
      const int n = (d.below(100) < c.chance) + (d.below(100) < c.chance);
      EXPECT_EQ(n, c.chance == 0 ? 0 : 2);
      roll_chariot_incident(0, 2);
      if (n > 0 && c.b != hit1 && c.a == bump1) speed = std::min(speed, c.top);
    } else {
      if (c.a == bump1 || c.b == bump1) {
        const int sped = (speed + d.below(10)) & 0xFF;
        speed = std::min(sped < 21 ? 20 : sped, c.top);
      }
      apply_chariot_contact(0, 2);
      EXPECT_EQ(chariot_word(kSpurFrames, 1), (c.a == bump1 || c.b == bump1) ? 50 : 0);
    }
    EXPECT_EQ(k.hit_points(), c.want_hp);
    EXPECT_EQ(k.lashes(), c.want_lashes);
    EXPECT_EQ(k.speed(), speed);
    EXPECT_EQ(k.command(), c.want_command);
    EXPECT_TRUE(Draws::now() == d);
  }
  // A ram that rolls once takes one hit point; an inactive roller rolls nothing.
  fresh();
  chance(Chariot(0).horse_grade(), 50);
  for (uint32_t seed = 1;; ++seed) {
    seed_random(seed);
    Draws d = Draws::now();
    if ((d.below(100) < 50) + (d.below(100) < 50) == 1) break;
  }
  Chariot(1).set_hit_points(5);
  slots(2, hit1, 0);
  roll_chariot_incident(0, 2);
  EXPECT_EQ(Chariot(1).hit_points(), 4);
  Chariot(0).set_active(0);
  const Draws before = Draws::now();
  roll_chariot_incident(0, 2);
  apply_chariot_contact(0, 2);
  EXPECT_TRUE(Draws::now() == before);
  EXPECT_EQ(Chariot(1).hit_points(), 4);
}

// The player's pointer, buttons and keys made a command; the pointer is sent
// back to the middle whenever it strays within 20 of an edge.
TEST_F(RaceRuleTables, ThePlayersPointerButtonsAndKeys) {
  struct Case {
    const char* name;
    int mx, my;
    uint32_t buttons;
    std::vector<SDL_Scancode> keys;
    uint8_t state;
    uint8_t want_command, want_flags;
    bool warped;
  };
  const Case cases[] = {
      {"still", 160, 100, 0, {}, 0, 0, 0, false},
      {"a small move", 162, 98, 0, {}, 0, 0, 0, false},
      {"right", 165, 101, 0, {}, 0, 10, 1, false},
      {"left", 155, 99, 0, {}, 0, 9, 2, false},
      {"down", 161, 105, 0, {}, 0, 8, 8, false},
      {"up", 159, 95, 0, {}, 0, 0, 4, false},
      {"diagonal goes by the rows", 164, 104, 0, {}, 0, 8, 8, false},
      {"left button lashes left", 160, 100, 1, {}, 0, 2, 0, false},
      {"right button lashes right", 165, 100, 2, {}, 0, 3, 1, false},
      {"both buttons whip", 160, 100, 3, {}, 0, 1, 0, false},
      {"up key whips", 160, 100, 0, {SDL_SCANCODE_UP}, 0, 1, 4, false},
      {"up and right lash right", 160, 100, 0, {SDL_SCANCODE_UP, SDL_SCANCODE_RIGHT}, 0, 3, 4, false},
      {"up and left lash left", 160, 100, 0, {SDL_SCANCODE_UP, SDL_SCANCODE_LEFT}, 0, 2, 4, false},
      {"up in another pose", 160, 100, 0, {SDL_SCANCODE_UP}, 1, 0, 4, false},
      {"up in another pose, a button", 160, 100, 3, {SDL_SCANCODE_UP}, 1, 1, 4, false},
      {"down key reins", 160, 100, 0, {SDL_SCANCODE_DOWN}, 0, 8, 8, false},
      {"left key", 160, 100, 0, {SDL_SCANCODE_LEFT}, 0, 9, 2, false},
      {"right key", 160, 100, 0, {SDL_SCANCODE_RIGHT}, 0, 10, 1, false},
      {"left beats down", 160, 100, 0, {SDL_SCANCODE_DOWN, SDL_SCANCODE_LEFT}, 0, 9, 10, false},
      {"edge x 300 stays", 300, 100, 0, {}, 0, 10, 1, false},
      {"past x 300: warped, moved right", 301, 100, 0, {}, 0, 10, 1, true},
      {"x 19: warped, moved left", 19, 100, 0, {}, 0, 9, 2, true},
      {"y 181: warped, moved down", 160, 181, 0, {}, 0, 8, 8, true},
      {"y 10: warped, moved up", 160, 10, 0, {}, 0, 0, 4, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    testing_support::Harness harness;
    for (SDL_Scancode k : c.keys) harness.events.hold_key(k, true);
    const Chariot player(kPlayerChariot);
    player.set_state(c.state);
    player.set_command(0);
    ds_set_u16(kRaceMousePrevX, 160);
    ds_set_u16(kRaceMousePrevY, 100);
    mouse_x = c.mx;
    mouse_y = c.my;
    mouse_buttons = c.buttons;
    take_player_race_input();
    EXPECT_EQ(player.command(), c.want_command);
    EXPECT_EQ(ds_u8(kRaceInputFlags), c.want_flags);
    EXPECT_EQ(mouse_x, c.warped ? 160 : c.mx);
    EXPECT_EQ(mouse_y, c.warped ? 100 : c.my);
    EXPECT_EQ(ds_u16(kRaceMousePrevX), c.warped ? 160 : c.mx) << "the previous pointer";
    EXPECT_EQ(ds_u16(kRaceMousePrevY), c.warped ? 100 : c.my);
  }
  // A wreck, or a chariot about to be one, takes no input.
  testing_support::Harness harness;
  mouse_buttons = 3;
  for (uint8_t state : {uint8_t{kStateWrecked}, uint8_t{0}}) {
    const Chariot player(kPlayerChariot);
    player.set_state(state);
    player.set_command(state == 0 ? kStateWrecked : 0);
    const uint8_t before = player.command();
    take_player_race_input();
    EXPECT_EQ(player.command(), before);
  }
}

// The whip at the car's first animation frame, with lashes or without, and
// nothing but the pose's state with a chariot close ahead; lashing with
// nobody in reach whips.
TEST_F(RaceRuleTables, TheWhip) {
  struct Case {
    const char* name;
    uint8_t command;
    int speed, top, lashes;
    bool blocked;  // a chariot in probe 4
    bool whips;
  };
  const Case cases[] = {
      {"with lashes", 1, 40, 100, 5, false, true},
      {"with lashes from a stop", 1, 0, 100, 5, false, true},
      {"with lashes over the top speed", 1, 120, 100, 5, false, true},
      {"with lashes, 8 bits", 1, 250, 255, 5, false, true},
      {"without lashes", 1, 40, 100, 0, false, true},
      {"without lashes from a stop", 1, 3, 100, 0, false, true},
      {"blocked ahead", 1, 40, 100, 5, true, false},
      {"lash left at nobody", 2, 40, 100, 5, false, true},
      {"lash right at nobody", 3, 40, 100, 5, false, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    fresh();
    const Chariot me(kPlayerChariot);
    me.set_command(c.command);
    me.set_state(0);
    me.set_speed(static_cast<uint8_t>(c.speed));
    me.set_top_speed(static_cast<uint8_t>(c.top));
    me.set_lashes(static_cast<int8_t>(c.lashes));
    me.set_effective_speed(0);
    if (c.blocked) put(0, 100, 65);
    ds_set_u16(kLashesChanged, 0);
    Draws d = Draws::now();
    int speed = std::min(c.speed, c.top);
    int lashes = c.lashes;
    if (c.whips) {
      const int r = d.below(10);
      speed = lashes > 0 ? ((speed + r < 11 ? 10 : speed + r) + 10) & 0xFF : std::max(speed + r, 20);
      if (lashes > 0) --lashes;
    }
    move_chariot(kPlayerChariot);
    EXPECT_EQ(me.speed(), speed);
    EXPECT_EQ(me.lashes(), lashes);
    EXPECT_EQ(ds_u16(kLashesChanged), c.whips && c.lashes > 0 ? 0xFFFF : 0);
    EXPECT_EQ(chariot_word(kSpurFrames, kPlayerChariot), c.whips ? 50 : 0);
    EXPECT_EQ(me.state(), 1) << "the whip's state, blocked or not";
    EXPECT_EQ(me.command(), 0);
    EXPECT_EQ(TreeNode(pose_node(kPlayerChariot, 1)).visible() != 0, c.whips) << "the raised whip";
    EXPECT_TRUE(Draws::now() == d);
  }
}

// Steering into an occupied side never moves the chariot; with the near
// probe's first slot taken (1 on the right, 2 on the left) it rams instead.
TEST_F(RaceRuleTables, SteeringIntoAnOccupiedSide) {
  struct Case {
    const char* name;
    uint8_t command;
    int x;
    int probe;  // the probe a rival stands in, or -1
    int want_x;
    bool rams;
  };
  const Case cases[] = {
      {"left, free", 9, 100, -1, 98, false},
      {"left at the inner edge", 9, 1, -1, 0, false},
      {"left into the left front", 9, 100, 2, 100, true},
      {"left into the left", 9, 100, 3, 100, false},
      {"left, a rival on the right", 9, 100, 0, 98, false},
      {"right, free", 10, 100, -1, 102, false},
      {"right at the outer edge", 10, 279, -1, 280, false},
      {"right into the right front", 10, 100, 1, 100, true},
      {"right into the right", 10, 100, 0, 100, false},
  };
  const int probe_at[4][2] = {{35, 5}, {35, -15}, {-35, -15}, {-35, 5}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    fresh();
    const Chariot me(kPlayerChariot);
    me.set_command(c.command);
    put(kPlayerChariot, c.x, 100);
    chance(me.horse_grade(), 100);
    Chariot(1).set_hit_points(10);
    if (c.probe >= 0) put(1, c.x + probe_at[c.probe][0], 100 + probe_at[c.probe][1]);
    move_chariot(kPlayerChariot);
    EXPECT_EQ(chariot_x(kPlayerChariot), c.want_x);
    EXPECT_EQ(Chariot(1).hit_points(), c.rams ? 8 : 10) << "both rolls hit the rival's hit box";
  }
}

// A streak of dust starting at row y is thinned once, by the mask of row y;
// streaks above row 155 are not thinned at all.
TEST_F(RaceRules, DustStreaksAreThinnedByTheirStartingRow) {
  constexpr uint16_t kStreaks = 0xAA78, kMasks = 0x8D0C;
  for (int row = 155; row <= 169; ++row) ds_set_u16(static_cast<uint16_t>(kMasks - 2 * row), 0xFF00);
  ds_set_u16(static_cast<uint16_t>(kMasks - 2 * 158), 0xF0F0);
  const int starts[3] = {150, 158, 100};
  for (int k = 0; k < 10; ++k) {
    const uint16_t at = static_cast<uint16_t>(kStreaks + 6 * k);
    ds_set_u16(at, static_cast<uint16_t>(k < 3 ? 20 + 10 * k : 400));  // the others off the screen
    ds_set_i16(static_cast<uint16_t>(at + 2), static_cast<int16_t>(k < 3 ? starts[k] : 100));
    ds_set_u16(static_cast<uint16_t>(at + 4), 0xFFFF);
  }
  std::memset(back_buffer, 17, kPageSize);
  draw_target = back_buffer;
  top_panel_clip = 1;
  clip_bottom = 170;
  draw_race_dust(false);
  top_panel_clip = 0;
  clip_bottom = 199;
  auto drawn = [](int x, int row) { return back_buffer[row * 320 + x] == 82 && back_buffer[row * 320 + x + 1] == 86; };
  for (int row = 140; row <= 199; ++row) {
    EXPECT_EQ(drawn(20, row), row >= 150 && row <= 165) << "streak at 150, row " << row;
    // 0xF0F0 from row 158: bits 15..12 and 7..4 are rows 158..161 and 166..169.
    EXPECT_EQ(drawn(30, row), (row >= 158 && row <= 161) || (row >= 166 && row <= 169)) << "streak at 158, row " << row;
  }
  for (int row = 100; row <= 115; ++row) EXPECT_TRUE(drawn(40, row)) << row;
}

}  // namespace
