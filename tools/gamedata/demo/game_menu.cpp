#include "gamedata/demo/game_menu.h"

#include "world/campaign_state.h"
#include "campaign/game_menu_data.h"
#include "gamedata/menu_builder.h"
#include "gamedata/save_builder.h"

namespace gamedata {

namespace {

// Items ten rows apart, the first `top` rows below the box's top edge.
constexpr int kItemPitch = 10;

MenuSpec menu_of(Rect box, std::string title, const std::vector<std::string>& labels, const std::string& hotkeys,
                 int top) {
  MenuSpec menu;
  menu.box = box;
  menu.text_colour = 0;
  menu.title = std::move(title);
  menu.frame_flags = {1, 0};  // markers and the title
  int width = box.x1 - box.x0 - 7;
  menu.items = stacked_items(labels, hotkeys, 4, top, width, kItemPitch, kItemPitch);
  return menu;
}

std::vector<std::string> level_names() { return {"EASY", "NORMAL", "HARD", "EXPERT"}; }

}  // namespace

void write_demo_game_menus(ImageBuilder& image) {
  image.text(kSaveSlotTitle, kDemoSaveTitle);
  image.text(kSaveNamePrompt, kDemoSavePrompt);
  image.text(kLoadSlotTitle, kDemoLoadTitle);
  image.text(kSaveFailedText, kDemoSaveFailed);
  image.text(kSlotEmptyText, kDemoSlotEmpty);
  image.text(kLoadFailedText, kDemoLoadFailed);
  image.text(kDefaultDescription, kDemoDefaultDescription);
  image.text(kQuitQuestion, kDemoQuitQuestion);
  image.text(kLevelTitleSuffix, " LEVEL");

  write_menu(image, kGameMenu,
             menu_of({110, 50, 210, 136}, "GAME", {"SAVE", "LOAD", "NEW GAME", "ABOUT", "DIFFICULTY", "QUIT"},
                     "SLNADQ", 18));
  // The slot rows line up with the descriptions the picker draws at row
  // 10 * n + 63; the title sits on row 46, where the editor redraws it.
  MenuSpec slots = menu_of({40, 40, 280, 158}, "", {"1", "2", "3", "4", "5", "6", "7", "8", "9"}, "123456789", 23);
  slots.title_offset = kSaveSlotTitle;
  write_menu(image, kSaveSlotMenu, slots);

  std::vector<std::string> levels = level_names();
  std::vector<std::string> difficulty = levels;
  difficulty.push_back("BY ACTIVITY");
  write_menu(image, kDifficultyMenu, menu_of({100, 60, 220, 136}, "DIFFICULTY", difficulty, "ENHXB", 18));
  // The activities' current levels are drawn at row 10 * k + 102, column 195.
  write_menu(image, kActivityMenu,
             menu_of({60, 80, 260, 160}, "ACTIVITIES",
                     {"LAND BATTLES", "CHARIOT RACES", "GLADIATORS", "NAVAL BATTLES", "BACK"}, "LCGNB", 22));
  // Deep enough that the last item's marker stands clear of the inner frame.
  MenuSpec level = menu_of({90, 70, 230, 132}, "", levels, "ENHX", 18);
  level.title_offset = kLevelMenuTitle;
  write_menu(image, kLevelMenu, level);

  levels.push_back("MIXED");
  for (size_t i = 0; i < levels.size(); ++i)
    image.u16(static_cast<uint16_t>(kDifficultyNames + 2 * i), image.alloc_text(levels[i]));
  for (int k = 0; k < kActivityCount; ++k) image.u8(static_cast<uint16_t>(kDifficultyLevels + k), 1);
}

void add_new_game_member(ArchiveBuilder& zelk, const Bytes& image) {
  zelk.add_packed(kNewGameMember, build_saved_game(image));
}

}  // namespace gamedata
