/*
 * Edits the difficulty levels, one byte per activity at kDifficultyLevels plus the activity index.
 * The top menu highlights the shared level when all activities agree, else the by-activity entry.
 * Picking a level writes it to every activity and leaves. Picking by-activity opens the activity
 * menu, which shows each activity's current level name and changes one level through the level
 * menu. Any other choice leaves.
 */
#include "campaign/difficulty_menus.h"

#include <algorithm>
#include <string>

#include "world/campaign_state.h"
#include "campaign/game_menu_data.h"
#include "engine/ds_image.h"
#include "engine/input.h"
#include "engine/menus.h"
#include "engine/message_text.h"
#include "engine/text.h"

namespace {

constexpr int kLevelNameX = 195;

uint8_t level_of(int activity) { return ds_u8(static_cast<uint16_t>(kDifficultyLevels + activity)); }

bool all_levels_equal() {
  for (int k = 1; k < kActivityCount; ++k)
    if (level_of(k) != level_of(0)) return false;
  return true;
}

// The level menu's title: the activity's label and the game data's words
// after it, at most 63 characters.
void build_level_menu_title(int activity) {
  // The size is one below the title area, so the longest title plus its terminating zero fits.
  MessageText message(kLevelMenuTitleSize - 1);
  message.add(MenuDescriptor(kActivityMenu).item(activity).label_text()).add(ds_text(kLevelTitleSuffix));
  const std::string& title = message.str();
  for (size_t i = 0; i < title.size(); ++i)
    ds_set_u8(static_cast<uint16_t>(kLevelMenuTitle + i), static_cast<uint8_t>(title[i]));
  // The zero after the last character ends the title.
  ds_set_u8(static_cast<uint16_t>(kLevelMenuTitle + title.size()), 0);
}

void choose_level_for(int activity) {
  build_level_menu_title(activity);
  draw_menu(kLevelMenu, 2);
  draw_menu_item(kLevelMenu, level_of(activity), true);
  uint32_t c = run_menu(kLevelMenu);
  // Results of kLevelCount or more, such as Back or Escape, leave the level unchanged.
  if (c < kLevelCount) ds_set_u8(static_cast<uint16_t>(kDifficultyLevels + activity), static_cast<uint8_t>(c));
}

// The activity menu until Back, Escape or a closed window.
void run_activity_menu() {
  for (;;) {
    draw_menu(kActivityMenu, 2);
    text_colour = 15;
    for (int k = 0; k < kActivityCount; ++k)
      draw_text(ds_string_at(static_cast<uint16_t>(kDifficultyNames + 2 * level_of(k))), kLevelNameX, 10 * k + 102);
    uint32_t c = run_menu(kActivityMenu);
    if (quit_requested || c >= static_cast<uint32_t>(kActivityCount)) return;
    choose_level_for(static_cast<int>(c));
  }
}

}  // namespace

void run_difficulty_menus() {
  for (;;) {
    draw_menu(kDifficultyMenu, 2);
    // When the levels differ, no single level is true of all activities, so the by-activity entry
    // is highlighted instead.
    draw_menu_item(kDifficultyMenu, all_levels_equal() ? level_of(0) : kDifficultyByActivity, true);
    uint32_t c = run_menu(kDifficultyMenu);
    if (c < kLevelCount) {
      for (int k = 0; k < kActivityCount; ++k)
        ds_set_u8(static_cast<uint16_t>(kDifficultyLevels + k), static_cast<uint8_t>(c));
      return;
    }
    // After the activity menu returns, the top menu is drawn again with the levels as they now
    // stand.
    if (c != kDifficultyByActivity) return;
    run_activity_menu();
  }
}
