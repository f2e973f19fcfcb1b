/*
 * Builds two parts of the demo's ending. The first is the career-summary texts, written in place
 * into the image, together with the pointer to the final ending text. The second is a saved game
 * that stands one end of turn short of the highest rank. eve_of_triumph_save takes the demo
 * image's bytes and patches them directly with little-endian writes: the provinces, the raiders,
 * the turn, popularity, rank, prestige, the career totals and the save description. It then packs
 * the result with build_saved_game, and write_eve_of_triumph_save stores that under the slot's
 * file name.
 */
#include "gamedata/demo/ending.h"

#include <utility>
#include <vector>

#include "campaign/career_summary.h"
#include "campaign/ending.h"
#include "campaign/end_of_turn_offsets.h"
#include "campaign/game_menu_data.h"
#include "engine/save_slots.h"
#include "gamedata/archive_writer.h"
#include "gamedata/demo_directory.h"
#include "gamedata/record_fields.h"
#include "gamedata/save_builder.h"
#include "world/campaign_state.h"

namespace gamedata {

void write_demo_ending_texts(ImageBuilder& image) {
  // The places leave little room: every text ends before the next one starts.
  const std::pair<uint16_t, std::string_view> texts[] = {
      {kSummaryHeading, "Your career in the service of Rome\n\n"},
      {kAlliancesBefore, "You made "},
      {kAlliancesAfter, " alliance"},
      {kAlliancesPlural, "s"},
      {kAlliancesEnd, ".\n"},
      {kLandWonBefore, "Won "},
      {kLandLostBefore, " battles, lost "},
      {kMenLostBefore, ".\nMen lost: "},
      {kEnemyKilledBefore, "   Foes slain: "},
      {kLandEnd, ".\n"},
      {kNavalStart, "\n"},
      {kNavalWonBefore, "Won "},
      {kNavalWonAfter, " sea fights. "},
      {kNavalLostBefore, "Lost "},
      {kNavalLostOne, "one sea fight.\n"},
      {kNavalLostNone, "no"},
      {kNavalLostAfter, " sea fights.\n"},
      {kShipsLostBefore, "You lost "},
      {kShipsSunkBefore, " ships and sank "},
      {kNavalEnd, " of the foe's.\n"},
      {kSpectaclesBefore, "You held "},
      {kRacesHeldBefore, " shows with "},
      {kNoRacesHeld, "no"},
      {kRacesWonBefore, " races; won "},
      {kNoRacesWon, "none"},
      {kSpectaclesEnd, ".\n"},
      {kScoreBefore, "Score: "},
      {kWinningsBefore, "   Race winnings: "},
      {kPlunderBefore, "\nPlunder taken: "},
      {kSummaryEnd, "."},
  };
  for (const auto& [at, text] : texts) image.text(at, text);
  // The ending text goes into freshly allocated room; only its address is stored at kEndingText.
  image.u16(kEndingText, image.alloc_text(kDemoEndingText));
}

namespace {

// Little-endian writes into a built image, at offsets the record views name.
void put(Bytes& image, uint16_t at, uint32_t value, int bytes) {
  // Writes the low `bytes` bytes of `value`, least significant first: put(image, at, 0x1234, 2)
  // stores 0x34 then 0x12. The index is cast to uint16_t, so at + i wraps within 16 bits.
  for (int i = 0; i < bytes; ++i) image[static_cast<uint16_t>(at + i)] = static_cast<uint8_t>(value >> (8 * i));
}
uint16_t get_u16(const Bytes& image, uint16_t at) {
  // Reads a little-endian 16-bit value, the counterpart of put with two bytes.
  return static_cast<uint16_t>(image[at] | image[static_cast<uint16_t>(at + 1)] << 8);
}

// Fills the career totals that the summary reports. The seven listed first are four-byte counters;
// the rest are two-byte counters. For example, 20 of 23 land battles are won and 4 of 5 sea
// fights.
void write_career(Bytes& image) {
  const std::pair<uint16_t, uint32_t> wide[] = {
      {kEnemyMenKilled, 61250}, {kMenLost, 8400},      {kEnemyShipsSunk, 17}, {kShipsLost, 3},
      {kScoreTotal, 1870},      {kRaceWinnings, 2400}, {kPlunderTotal, 3150},
  };
  for (const auto& [at, value] : wide) put(image, at, value, 4);
  const std::pair<uint16_t, uint16_t> narrow[] = {
      {kLandBattlesFought, 23}, {kLandBattlesWon, 20}, {kNavalBattlesFought, 5}, {kNavalBattlesWon, 4},
      {kSpectaclesHeld, 6},     {kRacesHeld, 3},       {kRacesWon, 2},           {kAlliancesMade, 12},
  };
  for (const auto& [at, value] : narrow) put(image, at, value, 2);
}

}  // namespace

Bytes eve_of_triumph_save() {
  Bytes image = demo_image().image();
  for (int p = 0; p < kProvinceCount; ++p) {
    const Province province(p);
    // A province whose status is 0 gets status 1; provinces with any other status keep it.
    if (image[field_at(province, Province::status_at)] == 0) put(image, field_at(province, Province::status_at), 1, 1);
    put(image, field_at(province, Province::unrest_at), 0, 1);
    put(image, field_at(province, Province::loyalty_at), 100, 1);
    put(image, field_at(province, Province::revolted_at), 0, 1);
  }
  // Clears every horde's alive field, so no raiders are left on the map.
  for (int h = 0; h < kHordeCount; ++h) put(image, field_at(Horde(h), Horde::alive_at), 0, 2);
  // Turn 4 lies before turn 5, the turn from which the unrest chances start to grow.
  put(image, kTurn, 4, 2);
  put(image, kPopularity, 90, 1);
  put(image, kRank, kRankCount - 1, 1);
  // The last threshold is read back from the image, so the save's prestige stays one above
  // whatever threshold table the image holds.
  const uint16_t last_threshold = get_u16(image, static_cast<uint16_t>(kRankThresholds + 2 * (kRankCount - 1)));
  put(image, kPrestige, static_cast<uint16_t>(last_threshold + 1), 2);
  write_career(image);
  // Copies the description byte by byte and pads it with zeros up to kSaveDescriptionSize. "ON THE
  // EVE OF TRIUMPH" is 21 characters, so bytes 21 onward are zero; a longer text would be cut at
  // the size.
  for (size_t i = 0; i < kSaveDescriptionSize; ++i)
    image[kSaveNameEdit + i] = i < kEveOfTriumphDescription.size() ? static_cast<uint8_t>(kEveOfTriumphDescription[i]) : 0;
  return build_saved_game(image);
}

void write_eve_of_triumph_save(const std::string& directory) {
  // The file goes into `directory` under the slot's own file name, for example the name for slot
  // 8.
  write_file(directory + "/" + save_slot_file_name(kEveOfTriumphSlot), eve_of_triumph_save());
}

}  // namespace gamedata
