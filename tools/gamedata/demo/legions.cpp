#include "gamedata/demo/legions.h"

#include <string>
#include <vector>

#include "gamedata/demo/province_screen.h"
#include "gamedata/menu_builder.h"
#include "provinces/legions.h"
#include "world/campaign_state.h"

namespace gamedata {

namespace {

// The name follows the numeral in messages and rows ("Legio IV Gall"), so it
// starts with a space; four letters fit the five characters of a name.
const char* const kLegionNamesOf[kProvinceCount] = {
    " Roma", " Brit", " Belg", " Germ", " Gall", " Raet", " Nori", " Sarm", " Scyt",
    " Lusi", " Hisp", " Bale", " Cisa", " Etru", " Pann", " Mace", " Thra", " Cors",
    " Sard", " Sici", " Acha", " Asia", " Maur", " Numi", " Afri", " Cyre", " Aegy"};

// Legions allowed at ranks 0..8: the start's three legions leave room for two
// more at the start's rank.
const uint8_t kLimits[9] = {3, 4, 5, 6, 7, 8, 9, 10, 12};

// The kind menu names the army kinds of the reports with their prices.
std::vector<std::string> kind_labels() {
  const char* kinds[3] = {"Legion", "Guard", "Horse"};
  std::vector<std::string> labels;
  for (int k = 0; k < 3; ++k) labels.push_back(std::string(kinds[k]) + "  " + std::to_string(kDemoArmyPrices[k]));
  labels.push_back("Back");
  return labels;
}

}  // namespace

void write_demo_legions(ImageBuilder& image) {
  write_menu(image, kLegionMenu,
             panel_menu({"New legion", "Reinforce", "March", "Upgrade", "Army report", "Back"}, "NRMUAB"));
  write_menu(image, kLegionKindMenu, panel_menu(kind_labels(), "LGHB", 18));
  for (int p = 0; p < kProvinceCount; ++p)
    image.u16(static_cast<uint16_t>(kLegionNames + 2 * p), image.alloc_text(kLegionNamesOf[p]));
  for (int r = 0; r < 9; ++r) image.u8(static_cast<uint16_t>(kLegionLimit + r), kLimits[r]);
  for (int k = 0; k < 3; ++k) image.u8(static_cast<uint16_t>(kArmyPrice + k), kDemoArmyPrices[k]);
  image.text(kLegionListTitle, "LEGIONS HERE");

  image.text(kNoLegionSlotText, "Rome has all\n12 legions.");
  image.text(kLegionLimitText, "Your rank\nallows no more\nlegions.");
  image.text(kKind1RankText, "The Guard\nneeds the rank\nof Quaestor.");
  image.text(kKind2RankText, "Horse needs\nthe rank of\nProconsul.");
  image.text(kTooFewPeopleText, "Too few people\nlive here to\nraise a legion.");
  image.text(kLegionNoMoneyText, "The treasury\ncannot pay\nfor it.");
  image.text(kFullStrengthText, "That legion is\nat full\nstrength.");
  image.text(kHighestKindText, "There is no\nhigher kind.");
  image.text(kUpgradedFrom0Text, " now\nserves in the\nGuard.");
  image.text(kUpgradedFrom1Text, " now\nrides as horse.");
}

}  // namespace gamedata
