#include "gamedata/demo/ending.h"

#include <cstring>
#include <utility>
#include <vector>

#include "campaign/career_summary.h"
#include "campaign/ending.h"
#include "campaign/end_of_turn_offsets.h"
#include "campaign/game_menu_data.h"
#include "engine/ds_image.h"
#include "engine/save_slots.h"
#include "gamedata/archive_writer.h"
#include "gamedata/demo_directory.h"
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
      {kShipsLostBefore, "We lost "},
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
  image.u16(kEndingText, image.alloc_text(kDemoEndingText));
}

namespace {

// The record views work on ds_image: the image is edited there and ds_image
// is put back as it was.
class ImageInDataSegment {
 public:
  explicit ImageInDataSegment(Bytes& image) : image_(image), kept_(ds_image, ds_image + kImageSize) {
    std::memcpy(ds_image, image_.data(), kImageSize);
  }
  ~ImageInDataSegment() {
    std::memcpy(image_.data(), ds_image, kImageSize);
    std::memcpy(ds_image, kept_.data(), kImageSize);
  }
  ImageInDataSegment(const ImageInDataSegment&) = delete;
  ImageInDataSegment& operator=(const ImageInDataSegment&) = delete;

 private:
  Bytes& image_;
  std::vector<uint8_t> kept_;
};

void write_career() {
  const std::pair<uint16_t, uint32_t> wide[] = {
      {kEnemyMenKilled, 61250}, {kMenLost, 8400},       {kEnemyShipsSunk, 17}, {kShipsLost, 3},
      {kScoreTotal, 1870},      {kRaceWinnings, 2400},  {kPlunderTotal, 3150},
  };
  for (const auto& [at, value] : wide) ds_set_u32(at, value);
  const std::pair<uint16_t, uint16_t> narrow[] = {
      {kLandBattlesFought, 23}, {kLandBattlesWon, 20}, {kNavalBattlesFought, 5}, {kNavalBattlesWon, 4},
      {kSpectaclesHeld, 6},     {kRacesHeld, 3},       {kRacesWon, 2},           {kAlliancesMade, 12},
  };
  for (const auto& [at, value] : narrow) ds_set_u16(at, value);
}

}  // namespace

Bytes eve_of_triumph_save() {
  Bytes image = demo_image().image();
  {
    ImageInDataSegment in_ds(image);
    for (int p = 0; p < kProvinceCount; ++p) {
      Province province(p);
      if (!province.is_roman()) province.set_status(1);
      province.set_unrest(0);
      province.set_loyalty(100);
      province.set_revolted(0);
    }
    for (int h = 0; h < kHordeCount; ++h) Horde(h).set_alive(0);
    set_turn(4);
    set_popularity(90);
    set_rank(kRankCount - 1);
    set_prestige(static_cast<int16_t>(ds_i16(static_cast<uint16_t>(kRankThresholds + 2 * (kRankCount - 1))) + 1));
    write_career();
    for (size_t i = 0; i < kSaveDescriptionSize; ++i)
      ds_set_u8(static_cast<uint16_t>(kSaveNameEdit + i),
                i < kEveOfTriumphDescription.size() ? static_cast<uint8_t>(kEveOfTriumphDescription[i]) : 0);
  }
  return build_saved_game(image);
}

void write_eve_of_triumph_save(const std::string& directory) {
  write_file(directory + "/" + save_slot_file_name(kEveOfTriumphSlot), eve_of_triumph_save());
}

}  // namespace gamedata
