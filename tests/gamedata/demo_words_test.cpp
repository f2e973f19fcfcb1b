// The demo's words as a player reads them: one word for each thing, money
// in one unit, one person on each screen, and an army kind named apart from
// the battle's units.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cstring>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "arena/chariot_race_state.h"
#include "arena/gladiator_data.h"
#include "battles/land_battle_tables.h"
#include "campaign/career_summary.h"
#include "campaign/ending.h"
#include "engine/menus.h"
#include "gamedata/demo_directory.h"
#include "provinces/fleets_and_taxes.h"
#include "provinces/legions.h"
#include "provinces/province_screen.h"
#include "world/campaign_state.h"
#include "world/status_panels.h"

namespace {

class DemoWords : public ::testing::Test {
 protected:
  void SetUp() override { std::memcpy(ds_image, gamedata::demo_image().image().data(), kImageSize); }
};

std::string lower(std::string_view s) {
  std::string l(s);
  std::transform(l.begin(), l.end(), l.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return l;
}
bool contains(std::string_view text, std::string_view word) { return lower(text).find(word) != std::string::npos; }

// The words of a text, in lower case.
std::set<std::string> words_of(std::string_view text) {
  std::set<std::string> words;
  std::string w;
  for (char c : std::string(text) + " ") {
    if (std::isalpha(static_cast<unsigned char>(c))) {
      w += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    } else if (!w.empty()) {
      words.insert(w);
      w.clear();
    }
  }
  return words;
}

// The treasury line names the treasury's unit on every screen ("Gold: 500"),
// so every text that names a sum names it in gold.
TEST_F(DemoWords, EverySumOfMoneyIsNamedInGold) {
  const struct {
    const char* what;
    std::string_view text;
  } sums[] = {
      {"the treasury line", ds_text(kTreasuryLineText)},
      {"the fleet purchase", ds_text(kShipTreasuryText)},
      {"the plunder", ds_text(kPlunderTakenAfterText)},
      {"the games too dear", ds_text(kGamesNoMoneyText)},
      {"the games' question", ds_text(kGamesQuestionText)},
      {"a gladiator's price", ds_string_at(kPriceTextPtr)},
      {"the gladiators too dear", ds_text(kTooPoorText)},
      {"the silver found (event 4, 100 for the treasury)", ds_string_at(kEventTexts + 2 * 4)},
  };
  for (const auto& s : sums) EXPECT_TRUE(contains(s.text, "gold")) << s.what << ": \"" << s.text << "\"";

  // No text of the image counts money in another unit.
  const std::string image = lower(std::string_view(reinterpret_cast<const char*>(ds_image), kImageSize));
  for (const char* other : {"talent", "denari", "sestert", "sesterc", "aurei", "drachm", "coins"})
    EXPECT_EQ(image.find(other), std::string::npos) << other;
}

// A screen speaks of the player's side either as "you" or as "we", never both.
TEST_F(DemoWords, EachScreenSpeaksInOnePerson) {
  const auto texts = [](std::initializer_list<uint16_t> at) {
    std::vector<std::string> t;
    for (uint16_t a : at) t.emplace_back(ds_text(a));
    return t;
  };
  const auto pointed = [](std::initializer_list<uint16_t> at) {
    std::vector<std::string> t;
    for (uint16_t a : at) t.emplace_back(ds_string_at(a));
    return t;
  };
  const auto join = [](std::vector<std::string> a, const std::vector<std::string>& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
  };
  const struct {
    const char* screen;
    std::vector<std::string> texts;
  } screens[] = {
      {"the career summary",
       join(texts({kSummaryHeading, kAlliancesBefore, kAlliancesAfter, kAlliancesEnd, kLandWonBefore, kLandLostBefore,
                   kMenLostBefore, kEnemyKilledBefore, kNavalWonBefore, kNavalWonAfter, kNavalLostBefore,
                   kNavalLostOne, kNavalLostAfter, kShipsLostBefore, kShipsSunkBefore, kNavalEnd,
                   kSpectaclesBefore, kRacesHeldBefore, kRacesWonBefore, kScoreBefore, kWinningsBefore,
                   kPlunderBefore}),
            pointed({kEndingText}))},
      {"the land battle's report",
       join(texts({kReportTexts[0], kReportTexts[1], kReportTexts[2], kReportTexts[3], kReportTexts[4],
                   kReportTexts[5], kReportTexts[6], kReportTexts[7]}),
            pointed({kWinOpeningPtr, kLossOpeningPtr, kWinClosingPtr, kLossClosingPtr}))},
      {"the gladiator games",
       texts({kGamesFailedText, kTooPoorText, kFirstHirePrompt, kNoMoneyLeftText, kSecondHirePrompt,
              kGradeTooDearText, kVerdictPrompt})},
      {"the chariot race",
       pointed({kNoMoneyText, kFasterHorseText, kMoreLashesText, kAlreadyBoughtText, kPlaceTexts, kPlaceTexts + 2,
                kPlaceTexts + 4, kPlaceTexts + 6, kNotFinishedText})},
  };
  const std::set<std::string> first = {"we", "our", "ours", "us"}, second = {"you", "your", "yours"};
  for (const auto& s : screens) {
    std::vector<std::string> firsts, seconds;
    for (const std::string& t : s.texts)
      for (const std::string& w : words_of(t)) {
        if (first.count(w)) firsts.push_back(t);
        if (second.count(w)) seconds.push_back(t);
      }
    EXPECT_TRUE(firsts.empty() || seconds.empty())
        << s.screen << ": \"" << firsts.front() << "\" and \"" << seconds.front() << "\"";
  }
}

// Each army kind has one word, in the army rows, the kind menu, the rank
// refusals and the upgrade messages; and none is the land battle's word for
// one of a legion's units, which an upgraded legion would read as a step down.
TEST_F(DemoWords, EachArmyKindGoesByOneWordApartFromTheBattlesUnit) {
  std::string unit = lower(ds_string_at(kPlayerUnitWordPtr));
  unit.erase(0, unit.find_first_not_of(' '));
  ASSERT_FALSE(unit.empty());
  std::string kind[3];
  for (int k = 0; k < 3; ++k) {
    kind[k] = lower(ds_string_at(static_cast<uint16_t>(kArmyKindWords + 2 * k)));
    SCOPED_TRACE(kind[k]);
    EXPECT_EQ(kind[k].find(unit), std::string::npos);
    EXPECT_EQ(lower(MenuDescriptor(kLegionKindMenu).item(k).label_text()).rfind(kind[k], 0), 0u);
  }
  const struct {
    const char* what;
    uint16_t at;
    int kind;
  } texts[] = {
      {"the second kind's rank", kKind1RankText, 1},
      {"the third kind's rank", kKind2RankText, 2},
      {"an upgrade from the first kind", kUpgradedFrom0Text, 1},
      {"an upgrade from the second kind", kUpgradedFrom1Text, 2},
  };
  for (const auto& t : texts) {
    const std::string text(ds_text(t.at));
    EXPECT_TRUE(contains(text, kind[t.kind])) << t.what << ": \"" << text << "\"";
    EXPECT_FALSE(contains(text, unit)) << t.what << ": \"" << text << "\"";
  }
}

}  // namespace
