/*
 * Runs the management screen of a Roman province or of Rome. It composes the scene strip, the
 * title and the panels in back_buffer and shows them whole, then loops on a seven-item menu until
 * the leave item, a cancel, a legion move order or a quit. Each chosen item goes to the dispatcher
 * of its menu, whose Next result decides whether the menu is drawn afresh or only run again.
 * Plunder, unrest relief and the games are carried out here: they change the campaign state, then
 * redraw the panels or the whole screen.
 */
#include "provinces/province_screen.h"

#include <algorithm>
#include <cstring>
#include <string>

#include "arena/chariot_race.h"
#include "arena/gladiator_games.h"
#include "engine/boxes.h"
#include "engine/display.h"
#include "engine/ds_image.h"
#include "engine/input.h"
#include "engine/menus.h"
#include "engine/message_box.h"
#include "engine/message_text.h"
#include "engine/text.h"
#include "provinces/fleets_and_taxes.h"
#include "provinces/legions.h"
#include "provinces/scene_header.h"
#include "world/status_panels.h"
#include "world/campaign_state.h"
#include "world/reports.h"
#include "world/strategic_map.h"

namespace {

// Item 6 of either menu leaves; the loop tests it before dispatch, so neither dispatcher sees it.
constexpr uint32_t kLeaveItem = 6;
constexpr int kFleetItem = 4;

void show_text(uint16_t at) { show_message_box(ds_text(at)); }

void set_frame_flags(uint16_t menu, uint8_t v) {
  MenuDescriptor(menu).set_frame_flag(0, v);
  MenuDescriptor(menu).set_frame_flag(1, v);
}

void redraw_panels(int p) {
  draw_rank_and_treasury();
  draw_province_panel(p);
}

// The scene strip, the title and the panels composed in back_buffer, then
// shown whole.
void compose_screen(int p) {
  draw_scene_header(p);
  draw_colour = kScreenBackground;
  // The area under the strip is cleared from row 65 down to clip_bottom, capped at row 199;
  // nothing is filled when clip_bottom lies above row 65.
  if (clip_bottom >= 65) fill_clipped(kScreenBackground, 0, 65, 319, std::min<int>(clip_bottom, 199));
  text_colour = 0;
  draw_text_middle(p == 0 ? ds_text(kRomeTitleText) : name_string(p), 160, 65);
  redraw_panels(p);
  // From here on, drawing goes straight to the screen, which now holds a copy of the composed
  // page.
  draw_target = vga_screen;
  std::memcpy(vga_screen, back_buffer, kPageSize);
}

// The fleet entry is disabled where the first neighbour is no sea position.
void mark_fleet_item(int p) {
  const uint8_t port = neighbour(p, 0);
  // The item is disabled (0xFF) when the first neighbour is kNone or below kFirstSeaPosition, and
  // enabled (0) otherwise.
  MenuDescriptor(kProvinceMenu).item(kFleetItem).set_disabled(port == kNone || port < kFirstSeaPosition ? 0xFF : 0);
}

void show_not_ported(uint16_t menu, uint32_t item) {
  MessageText message(kScreenMessageLimit);
  message.add(MenuDescriptor(menu).item(static_cast<int>(item)).label_text()).add("\nis not part of the port yet.");
  show_message_box(message.view());
}

bool army_stands_in(int p) {
  for (int k = 0; k < kLegionCount; ++k)
    if (!Army(k).is_free() && Army(k).position() == p) return true;
  return false;
}

// What the loop does after an item.
enum class Next { kDrawMenu, kRunMenu, kLeave };

// The legion menu's move order ends the screen.
Next run_legion_item(int p) { return run_legion_menu(p) ? Next::kLeave : Next::kDrawMenu; }

// Items 1 and 5 only unhighlight their own item and return kRunMenu, so the menu runs again
// without a redraw; the others return kDrawMenu, which marks the fleet item and draws the menu
// afresh.
Next run_province_item(int p, uint32_t i) {
  switch (i) {
    case 0: return run_legion_item(p);
    case 1: plunder_province(p); draw_menu_item(kProvinceMenu, 1, false); return Next::kRunMenu;
    case 2: choose_province_tax_rate(p); return Next::kDrawMenu;
    case 3: relieve_unrest(p); return Next::kDrawMenu;
    case 4: run_fleet_item(p); return Next::kDrawMenu;
    case 5: show_province_report(); draw_menu_item(kProvinceMenu, 5, false); return Next::kRunMenu;
    default: show_not_ported(kProvinceMenu, i); return Next::kDrawMenu;
  }
}

Next run_rome_item(uint32_t i) {
  switch (i) {
    case 0: return run_legion_item(0);
    case 1: choose_province_tax_rate(0); return Next::kDrawMenu;
    case 2: choose_games(); return Next::kDrawMenu;
    case 3: run_fleet_item(0); return Next::kDrawMenu;
    case 4: choose_empire_tax_rate(); return Next::kDrawMenu;
    case 5: show_province_report(); draw_menu_item(kRomeMenu, 5, false); return Next::kRunMenu;
    default: show_not_ported(kRomeMenu, i); return Next::kDrawMenu;
  }
}

}  // namespace

void plunder_province(int p) {
  // Without a legion in the province nothing changes, and the frame flags keep their values.
  if (!army_stands_in(p)) {
    show_text(kNoArmyToPlunderText);
    return;
  }
  set_frame_flags(kProvinceMenu, 0);
  if (ask_yes_no(ds_text(kPlunderQuestionText))) {
    const Province province(p);
    const int u = province.unrest();
    // A Roman province (status 1) halves popularity and doubles unrest capped at 50; any other
    // quarters popularity and quadruples unrest capped at 25. Both reach at most 100: unrest 30
    // gives 60 in a Roman province and 100 elsewhere.
    if (province.status() == 1) {
      set_popularity(static_cast<uint8_t>(popularity() >> 1));
      province.set_unrest(static_cast<int8_t>(2 * std::min(u, 50)));
    } else {
      set_popularity(static_cast<uint8_t>(popularity() >> 2));
      province.set_unrest(static_cast<int8_t>(4 * std::min(u, 25)));
    }
    // The treasure goes into the treasury and the plunder total even when it is 0; only a non-zero
    // haul halves the wealth and empties the treasure.
    const uint8_t t = province.treasure();
    set_treasury(static_cast<uint16_t>(treasury() + t));
    ds_set_u32(kPlunderTotal, ds_u32(kPlunderTotal) + t);
    if (t > 0) {
      province.set_wealth(static_cast<uint8_t>(province.wealth() >> 1));
      province.set_treasure(0);
      MessageText message(kScreenMessageLimit);
      message.add(ds_text(kPlunderTakenText)).add_decimal(t).add(ds_text(kPlunderTakenAfterText));
      show_message_box(message.view());
    } else {
      show_text(kNoTreasureText);
    }
    redraw_panels(p);
  }
  set_frame_flags(kProvinceMenu, 0xFF);
}

void relieve_unrest(int p) {
  auto cost = [](uint32_t k) { return ds_u8(static_cast<uint16_t>(kReliefCosts + k)); };
  // The first relief cost is checked before the menu opens, and the chosen cost after.
  if (treasury() < cost(0)) {
    show_message_box(ds_string_at(kReliefShortTextPtr));
    return;
  }
  draw_menu(kReliefMenu, 1);
  const uint32_t k = run_menu(kReliefMenu);
  if (k > 3) return;
  draw_menu_item(kReliefMenu, static_cast<int32_t>(k), false);
  if (treasury() < cost(k)) {
    show_message_box(ds_string_at(kReliefShortTextPtr));
    return;
  }
  const Province province(p);
  const int u = province.unrest();
  // Option 0 takes 10 off; options 1 to 3 keep three quarters, half and a quarter. With unrest 40
  // they give 30, 30, 20 and 10, and any result below 2 becomes 1.
  const int v = k == 0 ? u - 10 : k == 1 ? (3 * u) / 4 : k == 2 ? u / 2 : u / 4;
  set_treasury(static_cast<uint16_t>(treasury() - cost(k)));
  show_message_box(ds_string_at(kReliefGivenTextPtr));
  province.set_unrest(static_cast<int8_t>(v < 2 ? 1 : v));
  ds_set_u16(kSpectaclesHeld, static_cast<uint16_t>(ds_u16(kSpectaclesHeld) + 1));
  if (ds_i8(kProvinceUnrestChance) > 10) ds_set_i8(kProvinceUnrestChance, 10);
  // When p is the stored unrest target, the target and its active word are both cleared.
  if (ds_u8(kProvinceUnrestTarget) == p) {
    ds_set_u16(kProvinceUnrestActive, 0);
    ds_set_u8(kProvinceUnrestTarget, 0);
  }
  redraw_panels(p);
}

void choose_games() {
  draw_menu(kGamesMenu, 1);
  const uint32_t g = run_menu(kGamesMenu);
  if (g == kMenuCancelled) return;
  if (g == 0) {
    // A race is refused when one was already run this turn or the treasury holds 4 or less. A race
    // that runs rebuilds Rome's screen and returns without the item redraw.
    if (turn() == ds_u16(kLastRaceTurn)) {
      show_text(kRaceHeldText);
    } else if (treasury() <= 4) {
      show_text(kRaceNoMoneyText);
    } else {
      run_chariot_race();
      compose_screen(0);
      return;
    }
  } else if (g == 1 && ds_i16(kGamesArranged) == 0) {
    if (treasury() <= kGamesPrice - 1) {
      show_text(kGamesNoMoneyText);
    } else {
      clear_menu_strip(kGamesMenu);
      if (ask_yes_no(ds_text(kGamesQuestionText))) {
        set_treasury(static_cast<uint16_t>(treasury() - kGamesPrice));
        set_frame_flags(kGamesMenu, 0xFF);
        ds_set_i16(kGamesArranged, -1);
        run_gladiator_games();
        compose_screen(0);
        return;
      }
      set_frame_flags(kGamesMenu, 0xFF);
      draw_menu_frames(kGamesMenu);
    }
  } else if (g == 1) {
    if (turn() == ds_u16(kLastGamesTurn)) {
      show_text(kGamesHeldText);
    } else {
      run_gladiator_games();
      compose_screen(0);
      return;
    }
  }
  // Refusals, a declined question and items above 1 end here, with the chosen item redrawn
  // unhighlighted.
  draw_menu_item(kGamesMenu, static_cast<int32_t>(g), false);
}

void run_province_screen(int p) {
  if (!is_province(p)) return;
  present_until_released();
  compose_screen(p);
  if (quit_requested) {
    draw_strategic_map();
    return;
  }
  const uint16_t menu = p == 0 ? kRomeMenu : kProvinceMenu;
  Next next = Next::kDrawMenu;
  for (;;) {
    if (next == Next::kDrawMenu) {
      // Only provinces mark the fleet item, since Rome's menu has its fleet at item 3.
      if (p != 0) mark_fleet_item(p);
      draw_menu(menu, 1);
    }
    const uint32_t i = run_menu(menu);
    if (i == kLeaveItem || i == kMenuCancelled) break;
    next = p == 0 ? run_rome_item(i) : run_province_item(p, i);
    if (next == Next::kLeave || quit_requested) break;
  }
  // Every exit after a valid province, a quit included, redraws the strategic map.
  draw_strategic_map();
}
