/*
 * Prepares a chariot race in the image: rivals drawn once per turn, the horse, preparations and
 * wager paid from the treasury, the four chariots put on the grid, and the track map unrolled into
 * a path of lap units. The grid step resets top speed and lashes from the horse grade. So for a
 * purchase to count, the horse must be bought before the grid step and the preparations after it.
 */
#include "arena/chariot_race_setup.h"

#include <algorithm>
#include <string>

#include "arena/sprite_trees.h"
#include "engine/message_text.h"
#include "engine/random.h"
#include "world/campaign_state.h"

namespace {

constexpr uint16_t kBoughtFlag = 0xFFFF;
constexpr int kSlowRivalPrice = 10;
constexpr int kFasterHorsePrice = 30;
constexpr int kMoreLashesPrice = 50;
constexpr int kMaxSlowedRivals = 3;
constexpr int kWagerStep = 10;
constexpr int kMaxWager = 100;
constexpr size_t kBetLineLimit = 79;
constexpr uint16_t kStartDistance = 16500;

bool pay(int price) {
  const uint16_t treasury = ds_u16(kTreasury);
  // When short, returns false and leaves the treasury as it was.
  if (treasury < price) return false;
  ds_set_u16(kTreasury, static_cast<uint16_t>(treasury - price));
  return true;
}

// A rival's card never shows a name already on a card: not the player's (0,
// Rome's), nor an earlier rival's. A drawn name that is taken gives way to the
// next free one, so the race still makes one draw per rival.
uint8_t free_rival_name(int rival, uint32_t drawn) {
  const auto taken = [rival](uint32_t name) {
    if (name == kPlayerDriver) return true;
    for (int k = 0; k < rival; ++k)
      if (Chariot(k).driver() == name) return true;
    return false;
  };
  while (taken(drawn)) drawn = (drawn + 1) % kRaceDrivers;
  return static_cast<uint8_t>(drawn);
}

}  // namespace

void draw_race_rivals() {
  // Names, grades, styles and ratings are drawn at most once per turn, so reopening the race in
  // the same turn keeps them; the reset below runs every time.
  if (ds_u16(kTurn) != ds_u16(kRivalsTurn)) {
    for (int i = 0; i < kChariotCount; ++i) {
      const Chariot c(i);
      // Each chariot takes four draws in this order: name, grade, style, rating.
      const uint32_t drawn = random_below(kRaceDrivers);
      c.set_driver(i == kPlayerChariot ? static_cast<uint8_t>(drawn) : free_rival_name(i, drawn));
      c.set_horse_grade(static_cast<uint8_t>(random_below(kHorseGrades)));
      const uint16_t style = random_below(4);
      // Draw 3 is folded onto style 1, so style 1 comes half the time and styles 0 and 2 a quarter
      // each.
      ds_set_u8(static_cast<uint16_t>(kRivalStyles + i), static_cast<uint8_t>(style == 3 ? 1 : style));
      ds_set_u8(static_cast<uint16_t>(kRivalRatings + i),
                static_cast<uint8_t>(ds_u8(kRatingBase) - 5 + random_below(11)));
    }
  }
  for (int i = 0; i < kChariotCount; ++i) {
    Chariot(i).set_active(0xFFFF);
    set_chariot_word(kSpurFrames, i, 0);
  }
  ds_set_u16(kRivalsTurn, ds_u16(kTurn));
}

bool buy_race_horse(int grade) {
  // The price table is read with the grade as given, so the grade must be 0..2.
  if (!pay(ds_u8(static_cast<uint16_t>(kHorsePrices + grade)))) return false;
  Chariot(kPlayerChariot).set_horse_grade(static_cast<uint8_t>(grade));
  return true;
}

Purchase buy_preparation(int item) {
  const Chariot player(kPlayerChariot);
  switch (item) {
    case 0: {
      // Money is checked before stock, so a short treasury reports no_money even for a sold-out
      // item, and the later pay call cannot fail.
      if (ds_u16(kTreasury) < kSlowRivalPrice) return Purchase::no_money;
      const uint8_t k = ds_u8(kRivalsSlowed);
      if (k >= kMaxSlowedRivals) return Purchase::sold_out;
      pay(kSlowRivalPrice);
      // Rivals are slowed in record order 0, 1, 2, each losing 0..9 of top speed.
      const Chariot rival(k);
      rival.set_top_speed(static_cast<uint8_t>(rival.top_speed() - random_below(10)));
      ds_set_u8(kRivalsSlowed, static_cast<uint8_t>(k + 1));
      return Purchase::bought;
    }
    case 1:
      if (ds_u16(kTreasury) < kFasterHorsePrice) return Purchase::no_money;
      if (ds_u16(kSpeedBought) != 0) return Purchase::sold_out;
      ds_set_u16(kSpeedBought, kBoughtFlag);
      pay(kFasterHorsePrice);
      player.set_top_speed(static_cast<uint8_t>(player.top_speed() + random_below(10)));
      return Purchase::bought;
    case 2:
      if (ds_u16(kTreasury) < kMoreLashesPrice) return Purchase::no_money;
      if (ds_u16(kLashesBought) != 0) return Purchase::sold_out;
      ds_set_u16(kLashesBought, kBoughtFlag);
      pay(kMoreLashesPrice);
      player.set_lashes(static_cast<int8_t>(player.lashes() + 10 + random_below(10)));
      return Purchase::bought;
    default:
      return Purchase::sold_out;
  }
}

void change_wager(int item) {
  const int treasury = ds_u16(kTreasury);
  const int wager = ds_u16(kWager);
  int next = wager;
  // A raise is capped only by the treasury, not by kMaxWager: treasury 40 and wager 35 give 40.
  // Any item other than 0..2 leaves the wager as it is.
  if (item == 0) next = std::min(wager + kWagerStep, treasury);
  if (item == 1) next = std::max(wager - kWagerStep, 0);
  if (item == 2) next = std::min(treasury, kMaxWager);
  // The wager is held in one byte: a raise past 255 wraps.
  ds_set_u16(kWager, static_cast<uint8_t>(next));
}

std::string bet_line() {
  std::string line;
  line += ds_text(kBetLineHead);
  line += std::to_string(ds_u16(kWager));
  line += ds_text(kBetLineMiddle);
  line += std::to_string(grade_byte(kGradeOdds, Chariot(kPlayerChariot).horse_grade()));
  line += ds_text(kBetLineTail);
  if (line.size() > kBetLineLimit) line.resize(kBetLineLimit);
  return line;
}

void place_chariots_on_grid() {
  // One draw rotates the four lanes: with r = 2, chariots 0..3 stand at x 140, 210, 0 and 70, so
  // no two share a lane.
  const int r = random_below(4);
  for (int i = 0; i < kChariotCount; ++i) {
    const Chariot c(i);
    const uint8_t g = c.horse_grade();
    const uint16_t root = chariot_word(kChariotTrees, i);
    const uint16_t running = tree_sibling(root, 1);
    const uint16_t wreck = tree_sibling(root, 2);
    // A zero sibling means the tree has no such node, and it is skipped; the running sprite is
    // shown and the wreck hidden.
    if (running != 0) {
      TreeNode(running).set_sprite_base(grade_byte(kGradeRunSprites, g));
      TreeNode(running).set_visible(0xFFFF);
    }
    if (wreck != 0) {
      TreeNode(wreck).set_sprite_base(grade_byte(kGradeWreckSprites, g));
      TreeNode(wreck).set_frame_table(grade_word(kGradeWreckFrames, g));
      TreeNode(wreck).set_visible(0);
    }
    const bool player = i == kPlayerChariot;
    c.set_lashes(static_cast<int8_t>(grade_byte(kGradeLashes, g)));
    // Rivals start faster than the player: top speed 110 against 100, speed 36 against 33.
    c.set_top_speed(player ? 100 : 110);
    c.set_speed(player ? 33 : 36);
    c.set_effective_speed(player ? 33 : 36);
    c.set_sway(0);
    c.set_hit_points(static_cast<int8_t>(grade_byte(kGradeHitPoints, g)));
    c.set_laps(ds_i8(kLeaderLaps));
    c.set_state(0);
    c.set_command(0);
    c.set_lap_distance(kStartDistance);
    c.set_crash_counter(0);
    // 0xFFFF marks a chariot as not finished, and the result's ranking and player_place read it
    // that way.
    set_chariot_word(kFinishFrames, i, 0xFFFF);
    set_chariot_x(i, 70 * ((r + i) % 4));
    set_chariot_y(i, 100);
  }
}

void build_track_path(TrackPath& path) {
  size_t n = 0;
  auto put = [&](int x, int y) {
    // Points past the path's 368 entries are dropped; the rest of the path is padded with empty
    // entries after the loop.
    if (n < path.size()) path[n++] = TrackPoint{static_cast<uint16_t>(x), static_cast<uint16_t>(y)};
  };
  // Starting one past the first x makes the first point differ by exactly one, so it is put once
  // rather than walked to.
  int px = ds_i16(kTrackPoints) + 1;
  int py = ds_i16(static_cast<uint16_t>(kTrackPoints + 2));
  bool after_gap = false;
  for (int k = 0; k < kTrackPointCount; ++k) {
    const int x = ds_i16(static_cast<uint16_t>(kTrackPoints + 4 * k));
    const int y = ds_i16(static_cast<uint16_t>(kTrackPoints + 4 * k + 2));
    // An x of -1 marks a gap: it adds two empty entries, and the next point restarts the walk from
    // itself.
    if (x == -1) {
      put(0xFFFF, 0xFFFF);
      put(0xFFFF, 0xFFFF);
      after_gap = true;
      continue;
    }
    if (after_gap) {
      // The walk resumes from the point after the gap.
      px = x;
      py = y;
      after_gap = false;
    }
    // A jump of more than one in x is walked one unit at a time, both ends included, at the new y:
    // (10,5) to (13,5) puts x 10, 11, 12 and 13. y is walked only when x moves by at most one.
    if (std::abs(x - px) > 1) {
      const int step = x > px ? 1 : -1;
      for (int xs = px;; xs += step) {
        put(xs, y);
        if (xs == x) break;
      }
    } else if (std::abs(y - py) > 1) {
      const int step = y > py ? 1 : -1;
      for (int ys = py;; ys += step) {
        put(x, ys);
        if (ys == y) break;
      }
    } else {
      put(x, y);
    }
    px = x;
    py = y;
  }
  while (n < path.size()) path[n++] = TrackPoint{0xFFFF, 0xFFFF};
}
