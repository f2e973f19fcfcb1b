/*
 * Builds the career summary of the ending. It appends texts from the data image around the career
 * counters into one string, capped at kSummaryLimit characters. Each add_ helper writes one
 * section in a fixed order. The alliance, naval and spectacle sections are left out when their
 * counter is zero, while the land section always appears. Inside each section, singular, plural or
 * "none" texts are chosen by count.
 */
#include "campaign/career_summary.h"

#include <algorithm>
#include <string_view>

#include "engine/ds_image.h"
#include "world/campaign_state.h"

namespace {

class Summary {
 public:
  // The length of each piece is cut to the room left, so the text never exceeds the limit. With
  // 1190 characters already held, a 20-character piece adds only its first 9, and a full buffer
  // takes nothing more.
  void add(std::string_view s) { text_.append(s.substr(0, kSummaryLimit - text_.size())); }
  void text_at(uint16_t off) { add(ds_text(off)); }
  void number(uint32_t n) { add(std::to_string(n)); }
  // A count, or the text that stands for none.
  void count_or(uint32_t n, uint16_t none) {
    // A zero count is replaced by a word from the image, and that word then reads in the number's
    // place.
    if (n == 0)
      text_at(none);
    else
      number(n);
  }
  std::string take() { return std::move(text_); }

 private:
  std::string text_;
};

void add_alliances(Summary& s) {
  const uint16_t alliances = ds_u16(kAlliancesMade);
  if (alliances == 0) return;
  s.text_at(kAlliancesBefore);
  s.number(alliances);
  s.text_at(kAlliancesAfter);
  // The plural ending is added for every count except 1, so 1 gives the singular and 3 the plural.
  if (alliances != 1) s.text_at(kAlliancesPlural);
  s.text_at(kAlliancesEnd);
}

void add_land_battles(Summary& s) {
  const uint16_t fought = ds_u16(kLandBattlesFought);
  const uint16_t won = ds_u16(kLandBattlesWon);
  s.text_at(kLandWonBefore);
  s.number(won);
  s.text_at(kLandLostBefore);
  // Fought minus won gives the battles lost: 7 fought and 4 won write 3.
  s.number(static_cast<uint32_t>(fought) - won);  // taken in 32 bits
  s.text_at(kMenLostBefore);
  s.number(ds_u32(kMenLost));
  s.text_at(kEnemyKilledBefore);
  s.number(ds_u32(kEnemyMenKilled));
  s.text_at(kLandEnd);
}

void add_naval_battles(Summary& s) {
  const uint16_t fought = ds_u16(kNavalBattlesFought);
  if (fought == 0) return;
  const uint16_t won = ds_u16(kNavalBattlesWon);
  s.text_at(kNavalStart);
  if (won != 0) {
    s.text_at(kNavalWonBefore);
    s.number(won);
    s.text_at(kNavalWonAfter);
  }
  s.text_at(kNavalLostBefore);
  const uint16_t lost = static_cast<uint16_t>(fought - won);  // taken in 16 bits
  // One loss takes its own text. Otherwise a zero count writes kNavalLostNone and any other count
  // writes the number, and both are followed by kNavalLostAfter.
  if (lost == 1) {
    s.text_at(kNavalLostOne);
  } else {
    s.count_or(lost, kNavalLostNone);
    s.text_at(kNavalLostAfter);
  }
  s.text_at(kShipsLostBefore);
  s.number(ds_u32(kShipsLost));
  s.text_at(kShipsSunkBefore);
  s.number(ds_u32(kEnemyShipsSunk));
  s.text_at(kNavalEnd);
}

void add_spectacles(Summary& s) {
  const uint16_t held = ds_u16(kSpectaclesHeld);
  if (held == 0) return;
  s.text_at(kSpectaclesBefore);
  s.number(held);
  s.text_at(kRacesHeldBefore);
  s.count_or(ds_u16(kRacesHeld), kNoRacesHeld);
  s.text_at(kRacesWonBefore);
  s.count_or(ds_u16(kRacesWon), kNoRacesWon);
  s.text_at(kSpectaclesEnd);
}

}  // namespace

std::string career_summary() {
  Summary s;
  s.text_at(kSummaryHeading);
  add_alliances(s);
  add_land_battles(s);
  add_naval_battles(s);
  add_spectacles(s);
  s.text_at(kScoreBefore);
  s.number(ds_u32(kScoreTotal));
  s.text_at(kWinningsBefore);
  s.number(ds_u32(kRaceWinnings));
  s.text_at(kPlunderBefore);
  s.number(ds_u32(kPlunderTotal));
  s.text_at(kSummaryEnd);
  return s.take();
}
