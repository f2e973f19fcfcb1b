// The demo's menus as a player reads them: each letter that works a menu is
// a letter of the item's label, and each ship type goes by one name.
#include <gtest/gtest.h>

#include <sstream>
#include <string>

#include "arena/chariot_race_state.h"
#include "arena/gladiator_data.h"
#include "campaign/fleet_panel.h"
#include "campaign/game_menu_data.h"
#include "engine/menus.h"
#include "provinces/fleets_and_taxes.h"
#include "provinces/legions.h"
#include "provinces/province_screen.h"
#include "provinces/talks_tables.h"
#include "world/campaign_state.h"
#include "demo_menu_words.h"

namespace {

using demo_menu_words::DemoMenus;
using demo_menu_words::expect_letter_of_label;
using demo_menu_words::upper;

TEST_F(DemoMenus, EveryLetterHotkeyIsALetterOfItsLabel) {
  // Menus whose labels are the data's own.
  const uint16_t menus[] = {kProvinceMenu,  kRomeMenu,         kReliefMenu,    kGamesMenu,   kLegionMenu,
                            kLegionKindMenu, kFleetMenu,       kQuantityMenu,  kTaxRateMenu, kEmpireTaxMenu,
                            kGameMenu,       kDifficultyMenu,  kActivityMenu,  kLevelMenu,   kHorseMenu,
                            kRaceMenu,       kBettingMenu,     kPreparationMenu, kYesNoMenu,
                            kGradeMenu};
  for (uint16_t m : menus) {
    const MenuDescriptor menu(m);
    for (int i = 0; i < menu.item_count(); ++i)
      expect_letter_of_label(menu.item(i).hotkey(), menu.item(i).label_text(), "menu " + std::to_string(m));
  }
  // Menus whose labels and hotkeys are written before each use.
  for (int kind = 0; kind < 16; ++kind)
    expect_letter_of_label(ds_u8(static_cast<uint16_t>(kReplyHotkeys + kind)),
                           ds_string_at(static_cast<uint16_t>(kReplyLabels + 2 * kind)), "reply");
}

// The purchase box, the fleet menu and the fleets list name a ship type alike
// (the flagship menu: the naval menu test).
TEST_F(DemoMenus, EachShipTypeGoesByOneName) {
  std::istringstream header{std::string(ds_text(kFleetTableHeader))};
  for (int t = 0; t < 3; ++t) {
    SCOPED_TRACE(t);
    const std::string name(ds_text(static_cast<uint16_t>(kShipTypeRecords + kShipTypeSize * t)));
    ASSERT_FALSE(name.empty());
    EXPECT_EQ(demo_menu_words::first_word(MenuDescriptor(kFleetMenu).item(t).label_text()), name);
    std::string column;
    header >> column;
    EXPECT_EQ(column, upper(name));
  }
}

}  // namespace
