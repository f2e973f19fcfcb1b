/*
 * Ranks the four chariots after a race and writes the player's place into the campaign image.
 * place_chariots orders them through six calls to compare. show_race_result shows the place
 * message, has settle_race_result apply prestige, popularity, payout, odds and rating changes for
 * that same order, then runs the parade for a win.
 */
#include "arena/chariot_race_result.h"

#include <algorithm>

#include "arena/chariot_race_state.h"
#include "arena/race_pictures.h"
#include "engine/message_box.h"
#include "engine/random.h"
#include "world/campaign_state.h"

namespace {

constexpr int kMinOdds = 1;
constexpr int kMaxOdds = 5;
constexpr int kMinRatingBase = 75;
constexpr int kMaxRatingBase = 95;
constexpr int kPrestigeCap = 256;

struct Pair {
  int better, loser;
};

// Compares a and b; on a dead heat the generator steps once and the pair is
// decided for `tie_winner`.
Pair compare(int a, int b, int tie_winner) {
  // A chariot that never finished keeps the 0xFFFF set on the grid, so it loses to every finisher
  // and is ranked against other non-finishers by lap distance.
  const uint16_t fa = chariot_word(kFinishFrames, a);
  const uint16_t fb = chariot_word(kFinishFrames, b);
  const uint16_t da = Chariot(a).lap_distance();
  const uint16_t db = Chariot(b).lap_distance();
  if (fa != fb) return fa < fb ? Pair{a, b} : Pair{b, a};
  if (da != db) return da > db ? Pair{a, b} : Pair{b, a};
  // The draw is discarded; it only advances the generator, so a dead heat shifts every later
  // random result.
  random_raw();
  return tie_winner == a ? Pair{a, b} : Pair{b, a};
}

void raise_odds(uint16_t at) {
  if (ds_u8(at) < kMaxOdds) ds_set_u8(at, static_cast<uint8_t>(ds_u8(at) + 1));
}

void raise_prestige(int amount) {
  const int prestige = ds_i16(kPrestige);
  // Caps prestige at 256: with 250 and amount 10, min(250, 246) + 10 gives 256; with 100 it gives
  // 110.
  ds_set_i16(kPrestige, static_cast<int16_t>(std::min(prestige, kPrestigeCap - amount) + amount));
}

}  // namespace

std::array<int, 4> place_chariots() {
  // Finds the winner in three comparisons (0 against 3, the better against 2, then against 1),
  // then ranks the three losers in three more; every dead heat goes to the second argument.
  const Pair a = compare(0, 3, 3);
  const Pair b = compare(a.better, 2, 2);
  const Pair c = compare(b.better, 1, 1);
  const Pair d = compare(c.loser, a.loser, a.loser);
  const Pair e = compare(d.better, b.loser, b.loser);
  const Pair f = compare(e.loser, d.loser, d.loser);
  return {c.better, e.better, f.better, f.loser};
}

int player_place(const std::array<int, 4>& order) {
  if (chariot_word(kFinishFrames, kPlayerChariot) == 0xFFFF) return -1;
  return static_cast<int>(std::find(order.begin(), order.end(), kPlayerChariot) - order.begin());
}

int settle_race_result(const std::array<int, 4>& order) {
  const Chariot player(kPlayerChariot);
  const uint16_t odds = static_cast<uint16_t>(kGradeOdds + grade_index(player.horse_grade()));
  const int place = player_place(order);
  if (place < 0) {
    raise_odds(odds);
  } else {
    if (place == 0) {
      raise_prestige(10);
      ds_set_u8(kPopularity, static_cast<uint8_t>(std::min<int>(ds_u8(kPopularity), 99) + 1));
      // A win pays the stake times the odds plus one: odds 3 and a wager of 20 pay 80, added to
      // both the treasury and the running winnings.
      const uint32_t payout = (ds_u8(odds) + 1u) * ds_u16(kWager);
      ds_set_u16(kTreasury, static_cast<uint16_t>(ds_u16(kTreasury) + payout));
      ds_set_u32(kRaceWinnings, ds_u32(kRaceWinnings) + payout);
      // A win shortens the player's grade odds down to 1; third, fourth and not finishing lengthen
      // them up to 5, and second leaves them.
      if (ds_u8(odds) > kMinOdds) ds_set_u8(odds, static_cast<uint8_t>(ds_u8(odds) - 1));
      ds_set_u16(kRacesWon, static_cast<uint16_t>(ds_u16(kRacesWon) + 1));
    } else if (place == 1) {
      raise_prestige(5);
    } else if (place == 2) {
      raise_prestige(1);
      raise_odds(odds);
    } else {
      raise_odds(odds);
    }
    static constexpr int kDifficultySteps[3] = {-3, 3, 6};
    const uint8_t level = ds_u8(static_cast<uint16_t>(kDifficultyLevels + 1));
    // Levels 0..2 move the rivals' rating base by -3, +3 or +6, any other level by nothing: base
    // 80, a place step of +2 and level 1 give 85, kept within 75..95.
    const int step = level < 3 ? kDifficultySteps[level] : 0;
    const int8_t base = static_cast<int8_t>(ds_u8(kRatingBase) + ds_i8(static_cast<uint16_t>(kPlaceRatingSteps + place)) + step);
    ds_set_u8(kRatingBase, static_cast<uint8_t>(std::clamp<int>(base, kMinRatingBase, kMaxRatingBase)));
  }
  if (order[0] != kPlayerChariot) {
    // The driver index doubles as the winner's home province; one read from a
    // saved game past the provinces changes nothing.
    const int home = Chariot(order[0]).driver();
    if (is_province(home)) {
      const Province p(home);
      // Lowers the winning rival's province unrest by 10 but not below 1: 25 becomes 15, anything
      // up to 11 becomes 1. This also runs when the player did not finish.
      p.set_unrest(static_cast<int8_t>(std::max<int>(p.unrest(), 11) - 10));
    }
  }
  return place;
}

void show_race_result() {
  const std::array<int, 4> order = place_chariots();
  const int place = player_place(order);
  show_message_box(place < 0 ? ds_string_at(kNotFinishedText)
                             : ds_string_at(static_cast<uint16_t>(kPlaceTexts + 2 * place)));
  settle_race_result(order);
  if (place == 0) run_chariot_parade(0);
  free_race_pictures();
}
