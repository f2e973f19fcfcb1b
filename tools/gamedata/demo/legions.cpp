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

  image.text(kNoLegionSlotText, "Rome has all 12 legions.");
  image.text(kLegionLimitText, "Your rank allows no more legions.");
  image.text(kKind1RankText, "The Guard needs the rank of Quaestor.");
  image.text(kKind2RankText, "Horse needs the rank of Proconsul.");
  image.text(kTooFewPeopleText, "Too few people live here\nto raise a legion.");
  image.text(kLegionNoMoneyText, "The treasury cannot pay for it.");
  image.text(kFullStrengthText, "That legion is at full strength.");
  image.text(kHighestKindText, "There is no higher kind.");
  image.text(kUpgradedFrom0Text, " now serves in the Guard.");
  image.text(kUpgradedFrom1Text, " now rides as horse.");
}

}  // namespace gamedata
