/*
 * Shows the legions at a map position in a list box at the top of the screen and lets the player
 * choose one through the picker's menu. `pick_army_in_province` collects the armies, returns a
 * lone ready legion at once, and otherwise draws the box through `draw_army_picker` and
 * `draw_pick_list`. It then either judges the first legion alone or runs `choose_from_pick_list`.
 * `army_list_shown` and `army_list_bottom` remember the box, so a second `draw_army_picker`
 * redraws only the title and `close_pick_list` restores exactly the rectangle the box covered.
 */
#include "provinces/army_picker.h"

#include <algorithm>

#include "world/campaign_state.h"
#include "world/report_rows.h"
#include "engine/boxes.h"
#include "engine/display.h"
#include "engine/fonts.h"
#include "engine/input.h"
#include "engine/menus.h"
#include "engine/message_box.h"
#include "engine/panel.h"
#include "engine/text.h"

uint8_t army_list_shown = 0;
int32_t army_list_bottom = 0;

namespace {

// A turn state of 0 counts as ready.
bool is_ready(int slot) { return Army(slot).turn_state() == 0; }

void draw_title_bar(uint16_t title) {
  // Filling starts at row 61 under `top_panel_clip`, else at 5, and stops at `clip_bottom` or 15,
  // whichever is smaller.
  int first = top_panel_clip ? 61 : 5, last = std::min<int>(clip_bottom, 15);
  for (int y = first; y <= last; ++y) draw_row_run(kPanelFill, y, 7, 312);
  text_colour = 15;
  draw_text_middle(ds_text(title), 160, 5);
}

}  // namespace

void draw_pick_list(const PickList& list, int top) {
  const int h = current_font().height();
  ds_set_u8(kArmyPickMenuItemCount, static_cast<uint8_t>(list.rows));
  // Header plus rows, each font height + 2, plus 7 for the frame: with height 8, three rows and
  // top 5 this gives 5 + 4 * 10 + 7 = 52.
  const int bottom = top + (list.rows + 1) * (h + 2) + 7;
  army_list_bottom = bottom;
  ds_set_i16(kArmyPickMenuBottom, static_cast<int16_t>(bottom));
  // The menu draws the frame; close_pick_list brings back what it covered.
  Panel::cover({2, 0, 317, static_cast<int16_t>(std::min(bottom, kScreenHeight - 1))});
  draw_menu(kArmyPickMenu, 2);
  text_colour = 0;
  draw_text(ds_text(list.header_text), list.header_x, top);
  for (int i = 0; i < list.rows; ++i) list.draw_row(i, top + h + 2 + i * (h + 2));
  army_list_shown = 1;
}

uint8_t choose_from_pick_list(int rows, const std::function<bool(int row)>& ready, uint16_t refused_text) {
  uint8_t result = kNoArmy;
  // Both frame-flag bytes become 0xFF.
  ds_set_u16(kArmyPickMenuFrameFlags, 0xFFFF);
  draw_menu_frames(kArmyPickMenu);
  while (!quit_requested) {
    uint32_t choice = run_menu(kArmyPickMenu);
    // The menu answers with one of its items; anything else is none.
    if (choice >= static_cast<uint32_t>(rows)) break;
    if (ready(static_cast<int>(choice))) {
      result = static_cast<uint8_t>(choice);
      break;
    }
    // A refused row keeps the menu running.
    show_message_box(ds_text(refused_text));
  }
  clear_menu_strip(kArmyPickMenu);
  return result;
}

void close_pick_list() {
  // The rectangle is the one `draw_pick_list` covered, clamped to the last screen row.
  if (army_list_shown == 1 && army_list_bottom >= 0)
    restore_screen_rect({2, 0, 317, static_cast<int16_t>(std::min<int32_t>(army_list_bottom, kScreenHeight - 1))});
  army_list_shown = 0;
}

void draw_army_picker(int position, uint16_t title) {
  // `collect_armies_at` fills `army_pick_list`; at most `kArmyPickRows` of them are listed.
  int shown = std::min(collect_armies_at(position), kArmyPickRows);
  if (shown == 0) return;
  if (army_list_shown != 1) {
    // With a title the list starts below the title bar.
    const int top = title ? current_font().height() + 7 : 5;
    draw_pick_list({shown, kArmyPanelTitle, 115,
                    [](int row, int y) { draw_army_row(army_pick_list[row], y, true); }},
                   top);
  }
  if (title) draw_title_bar(title);
  army_list_shown = 1;
}

uint8_t pick_army_in_province(int position, bool any) {
  int n = collect_armies_at(position);
  if (n == 0) return kNoArmy;
  int shown = std::min(n, kArmyPickRows);
  ds_set_u8(kArmyPickMenuItemCount, static_cast<uint8_t>(shown));
  // A lone ready legion is chosen without drawing anything.
  if (n == 1 && is_ready(army_pick_list[0])) return army_pick_list[0];

  draw_army_picker(position, army_pick_idle ? kArmyPickTitle : 0);
  uint8_t result = kNoArmy;
  // Only the first legion is judged here. With `any`, it is returned even when it has acted;
  // otherwise an acted legion gives the lone-legion or the none-ready message.
  if (n == 1 || (army_pick_idle == 0 && !any)) {
    uint8_t legion = army_pick_list[0];
    if (!is_ready(legion) && !any)
      show_message_box(ds_text(n == 1 ? kLegionHasActedText : kNoLegionReadyText));
    else
      result = legion;
  } else {
    const uint8_t row = choose_from_pick_list(
        shown, [any](int i) { return any || is_ready(army_pick_list[i]); }, kLegionHasActedText);
    if (row != kNoArmy) result = army_pick_list[row];
  }
  // A quit overrides any choice.
  return quit_requested ? kNoArmy : result;
}
