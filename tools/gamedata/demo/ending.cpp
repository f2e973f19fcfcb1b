#include "gamedata/demo/ending.h"

#include <utility>

#include "campaign/career_summary.h"
#include "campaign/ending.h"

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

}  // namespace gamedata
