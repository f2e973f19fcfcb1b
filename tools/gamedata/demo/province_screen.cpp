#include "gamedata/demo/province_screen.h"

#include <string>
#include <vector>

#include "gamedata/menu_builder.h"
#include "provinces/province_screen.h"

namespace gamedata {

MenuSpec panel_menu(const std::vector<std::string>& labels, const std::string& hotkeys, int pitch) {
  MenuSpec menu;
  menu.box = kPanelMenuBox;
  for (size_t i = 0; i < labels.size(); ++i)
    menu.items.push_back({labels[i], static_cast<uint8_t>(hotkeys[i]), false,
                          Rect{14, static_cast<int16_t>(24 + pitch * static_cast<int>(i)), 136,
                               static_cast<int16_t>(33 + pitch * static_cast<int>(i))}});
  return menu;
}

void write_demo_province_screen(ImageBuilder& image) {
  write_menu(image, kProvinceMenu,
             panel_menu({"Legions", "Plunder", "Taxes", "Unrest relief", "Fleet", "Report", "Back"}, "LPTUFRB"));
  write_menu(image, kRomeMenu,
             panel_menu({"Legions", "Taxes", "Games", "Fleet", "Empire tax", "Report", "Back"}, "LTGFERB"));
  image.text(kRomeTitleText, "ROMA");

  write_menu(image, kReliefMenu,
             panel_menu({"Bread  10", "Feasts  25", "Races  50", "Triumph  100"}, "BFRT", 18));
  const uint8_t costs[4] = {10, 25, 50, 100};
  for (int i = 0; i < 4; ++i) image.u8(static_cast<uint16_t>(kReliefCosts + i), costs[i]);
  // The messages of this screen, of its legions, fleets and games and of
  // the race's menus break their lines at about fifteen letters: their boxes,
  // centred on the screen, then keep left of the status panel's words and
  // right of the menu panel's labels and prices.
  image.u16(kReliefShortTextPtr, image.alloc_text("The treasury\ncannot pay\nfor it."));
  image.u16(kReliefGivenTextPtr, image.alloc_text("The people are\npleased and\ngrow calmer."));
  write_menu(image, kGamesMenu, panel_menu({"Chariot race", "Gladiators"}, "CG", 18));

  image.text(kPlunderQuestionText, "Plunder it?");
  image.text(kNoArmyToPlunderText, "No legion of\nyours stands\nhere.");
  image.text(kPlunderTakenText, "Your men carry\noff ");
  image.text(kPlunderTakenAfterText, " gold\ninto the\ntreasury.");
  image.text(kNoTreasureText, "There is\nnothing to take.");
  image.text(kRaceHeldText, "Rome raced\nthis turn.");
  image.text(kRaceNoMoneyText, "The treasury\ncannot pay\nfor a race.");
  image.text(kGamesNoMoneyText, "The games cost\n50 gold; you\nlack it.");
  image.text(kGamesQuestionText, "Pay 50 gold to\narrange the\ngames?");
  image.text(kGamesHeldText, "The games were\nheld.");
}

}  // namespace gamedata
