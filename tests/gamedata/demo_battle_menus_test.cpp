// The battles' menus of the demo, whose labels are written before each use:
// the flagship's types and the tactics of each formation.
#include <gtest/gtest.h>

#include <string>

#include "battles/land_battle_tables.h"
#include "battles/naval_state.h"
#include "engine/menus.h"
#include "world/campaign_state.h"
#include "demo_menu_words.h"

namespace {

using demo_menu_words::DemoMenus;
using demo_menu_words::expect_letter_of_label;

std::string_view flagship_label(int type) { return ds_string_at(static_cast<uint16_t>(kTypeLabels + 2 * type)); }

TEST_F(DemoMenus, BattleMenusTakeALetterOfTheirLabels) {
  for (int t = 0; t < kShipTypes; ++t)
    expect_letter_of_label(ds_u8(static_cast<uint16_t>(kTypeHotkeys + t)), flagship_label(t), "flagship type");
  const MenuDescriptor tactics(kTacticMenu);
  for (int f = 0; f < kFormationCount; ++f)
    for (int t = 0; t < tactics.item_count(); ++t)
      expect_letter_of_label(tactics.item(t).hotkey(),
                             ds_string_at(static_cast<uint16_t>(kTacticRecords + 50 * f + kTacticRecordSize * t)),
                             "tactic of formation " + std::to_string(f));
  const MenuDescriptor formations(kFormationMenu);
  for (int i = 0; i < formations.item_count(); ++i)
    expect_letter_of_label(formations.item(i).hotkey(), formations.item(i).label_text(), "formation");
}

// The flagship menu names a ship type as the fleet menu does.
TEST_F(DemoMenus, TheFlagshipMenuNamesTheShipTypesAsTheFleetMenu) {
  for (int t = 0; t < kShipTypes; ++t)
    EXPECT_EQ(flagship_label(t), demo_menu_words::first_word(MenuDescriptor(kFleetMenu).item(t).label_text())) << t;
}

}  // namespace
