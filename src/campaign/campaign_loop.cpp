/*
 * Runs the strategic map's input loop. Each frame presents the screen with the cursor, then turns
 * a press into a map action, chosen by where the press lands and which button it was, or turns a
 * key into a command. The callouts are first filled with the game's own screens so tests can
 * replace any of them. Every handler returns an After value. kEnd, or a true result from
 * campaign_over, leaves the loop; anything else goes on to the next frame.
 */
#include "campaign/campaign_loop.h"

#include <algorithm>

#include "world/campaign_state.h"
#include "campaign/end_of_turn.h"
#include "campaign/ending.h"
#include "campaign/fleet_orders.h"
#include "campaign/fleet_panel.h"
#include "campaign/game_menu.h"
#include "campaign/map_object_info.h"
#include "world/reports.h"
#include "world/strategic_map.h"
#include "engine/boxes.h"
#include "engine/ds_image.h"
#include "engine/input.h"
#include "engine/menus.h"
#include "engine/message_box.h"
#include "music/music.h"
#include "provinces/army_picker.h"
#include "provinces/move_order.h"
#include "provinces/province_screen.h"

namespace {

constexpr uint16_t kQuitKeyQuestion = 0x0172;
constexpr uint16_t kEmpireLostText = 0x017F;
constexpr uint32_t kLeftButton = 1;  // also the middle one
constexpr int kRankVictory = 8;
// fleet_at scans only slots below this count, so the transient slot 6 is never found at a
// position.
constexpr int kOrderFleets = 6;  // player and enemy fleets; slot 6 is transient

enum class After { kTests, kEnd };

// The callouts are taken by value and each empty member gets the game's own screen, so a caller
// may set only the ones it records.
CampaignCallouts with_defaults(CampaignCallouts c) {
  if (!c.end_of_turn) c.end_of_turn = [] { run_end_of_turn(); };
  if (!c.province_screen) c.province_screen = run_province_screen;
  if (!c.fleet_orders) c.fleet_orders = run_fleet_orders;
  if (!c.move_order)
    c.move_order = [](int army) {
      draw_move_prompt(army);
      order_army_move(army);
    };
  if (!c.ending) c.ending = run_ending_sequence;
  return c;
}

After open_game_menu() {
  // A kEndCampaign outcome, or a window closed while the menu ran, ends the loop; otherwise the
  // map is redrawn over the menu before the end tests.
  if (run_game_menu() == GameMenuOutcome::kEndCampaign || quit_requested) return After::kEnd;
  draw_strategic_map();
  return After::kTests;
}

// The army picker for a position, then the move order for the legion taken.
void army_order(const CampaignCallouts& c, int position) {
  uint8_t a = pick_army_in_province(position, false);
  close_pick_list();
  // A picker result of kLegionCount or more means no legion was taken. The list is closed in every
  // case before any move order starts.
  if (a < kLegionCount) c.move_order(a);
}

// The highest fleet slot 0..5 in use at a position, 255 for none.
int fleet_at(int position) {
  int found = 255;
  for (int f = 0; f < kOrderFleets; ++f)
    if (!Fleet(f).is_free() && Fleet(f).position() == position) found = f;
  return found;
}

After handle_press(const CampaignCallouts& c, int x, int y, uint32_t buttons) {
  // The end-turn and menu buttons are tested before the map, so they take the press over any map
  // position under them.
  if (contains(ds_rect(kEndTurnButton), x, y)) {
    c.end_of_turn();
    return After::kTests;
  }
  if (contains(ds_rect(kMenuButton), x, y)) return open_game_menu();
  const int p = map_position_at(x, static_cast<uint32_t>(y));
  const bool left = (buttons & kLeftButton) != 0;
  if (is_province(p)) {
    // A province that is not Roman only shows its info, whatever the button. A Roman one is stored
    // as selected first; then the left button opens its screen with the music stopped, and any
    // other button opens the army picker.
    if (!Province(p).is_roman()) {
      show_map_object_info(p);
    } else {
      ds_set_u8(kSelectedProvince, static_cast<uint8_t>(p));
      if (left) {
        stop_music();
        c.province_screen(p);
      } else {
        army_order(c, p);
      }
    }
  } else if (p != kMapNothing) {
    const int f = fleet_at(p);
    // A left press on a player's fleet gives fleet orders, and any other press where some fleet
    // lies picks a legion. Everything else shows the object's info.
    if (left && is_player_fleet(f))
      c.fleet_orders(p);
    else if (!left && f != 255)
      army_order(c, p);  // a legion aboard a fleet there
    else
      show_map_object_info(p);
  }
  return After::kTests;
}

After handle_key(const CampaignCallouts& c, int32_t key) {
  // Lower case is folded to upper: 'e' (101) minus 32 gives 'E' (69), so both cases reach the same
  // command.
  if (key >= 'a' && key <= 'z') key -= 'a' - 'A';
  switch (key) {
    // 27 is Escape.
    case 27: return open_game_menu();
    case 'E': c.end_of_turn(); break;
    case 'F': show_fleet_panel(); break;
    case 'L': show_army_report(); break;
    case 'M': draw_strategic_map(); break;
    case 'P': show_province_report(); break;
    case 'Q':
      if (ask_yes_no(ds_text(kQuitKeyQuestion))) return After::kEnd;
      break;
    default: break;
  }
  return After::kTests;
}

bool every_province_lost() {
  for (int p = 0; p < kProvinceCount; ++p)
    if (Province(p).is_roman()) return false;
  return true;
}

// The tests after every action: true when the campaign is over.
bool campaign_over(const CampaignCallouts& c) {
  // Loss is tested before victory, so a campaign with no Roman province left ends as lost even at
  // the victory rank.
  if (every_province_lost()) {
    show_message_box(ds_text(kEmpireLostText));
    stop_music();
    return true;
  }
  if (rank() == kRankVictory) {
    c.ending();
    stop_music();
    return true;
  }
  present_until_released();
  if (quit_requested) {
    stop_music();
    return true;
  }
  return false;
}

}  // namespace

void run_campaign(const CampaignCallouts& callouts) {
  const CampaignCallouts c = with_defaults(callouts);
  cursor_clamp_x = 1;
  cursor_clamp_y = 1;
  draw_strategic_map();
  // A window closed during the first draw ends the loop before any input is read.
  if (quit_requested) {
    stop_music();
    return;
  }
  for (;;) {
    uint32_t buttons = 0;
    const int32_t key = present_with_cursor(&buttons);
    After after;
    if (buttons != 0) {
      const int x = cursor_x, y = cursor_y;  // the press counts, not the release
      present_until_released();
      after = handle_press(c, x, y, buttons);
    } else if (key == 0) {
      continue;
    } else {
      after = handle_key(c, key);
    }
    // The end tests run after every handled press or key, even one that changed nothing.
    if (after == After::kEnd || campaign_over(c)) return;
  }
}
