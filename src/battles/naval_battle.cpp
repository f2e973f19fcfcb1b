/*
 * Runs a naval battle from start to finish. run_naval_battle checks the fleet slots, saves the
 * palette, picks each flagship's type and hull and loads the resources. It then plays the intro,
 * the flagship duel and the fight of the rest of both fleets, in the order those calls need.
 * Finally settle_fleets strikes off emptied fleets and what they carried, show_summary reports the
 * outcome, and the palette and clip rows are restored.
 */
#include "battles/naval_battle.h"

#include <algorithm>
#include <cstring>
#include <string>

#include "battles/naval_drawing.h"
#include "battles/naval_flow.h"
#include "battles/naval_state.h"
#include "engine/archive.h"
#include "engine/boxes.h"
#include "engine/clock.h"
#include "engine/display.h"
#include "engine/fonts.h"
#include "engine/input.h"
#include "engine/menus.h"
#include "engine/message_box.h"
#include "engine/message_text.h"
#include "engine/sprites.h"
#include "music/music.h"
#include "world/campaign_state.h"

namespace {

constexpr size_t kSummaryLimit = 1023;

// The player's flagship type: the only type aboard, or the one chosen from
// the menu; kNone when there is none or the menu is cancelled.
uint8_t choose_player_type(Fleet own) {
  uint8_t types[kShipTypes];
  int count = 0;
  for (int t = 0; t < kShipTypes; ++t)
    if (own.ships(t) != 0) types[count++] = static_cast<uint8_t>(t);
  // With one type aboard, no menu is shown.
  if (count == 0) return kNone;
  if (count == 1) return types[0];
  MenuDescriptor menu(kTypeMenu);
  for (int i = 0; i < count; ++i) {
    MenuItem item(static_cast<uint16_t>(kTypeMenuItems + kMenuItemSize * i));
    item.set_label(table_u16(kTypeLabels, types[i]));
    item.set_hotkey(table_u8(kTypeHotkeys, types[i]));
  }
  // The items are filled in ascending type order, so a menu index maps back through types.
  menu.set_y1(count == 2 ? 118 : 130);
  menu.set_item_count(static_cast<uint8_t>(count));
  draw_menu(kTypeMenu, 2);
  uint32_t choice = run_menu(kTypeMenu);
  // A cancelled menu gives a choice past the last item, which is read as no type.
  if (choice >= static_cast<uint32_t>(count)) return kNone;
  return types[choice];
}

// Returns the highest-numbered type that has ships, or kNone for an empty fleet.
uint8_t last_type_aboard(Fleet fleet) {
  uint8_t type = kNone;
  for (int t = 0; t < kShipTypes; ++t)
    if (fleet.ships(t) != 0) type = static_cast<uint8_t>(t);
  return type;
}

void set_palette_entry(uint16_t entry_at, uint16_t colour_at) {
  uint8_t entry = ds_u8(entry_at);
  // The three colour components lie two bytes apart and are masked to the palette's 6 bits.
  for (int c = 0; c < 3; ++c) vga_palette[entry][c] = ds_u8(static_cast<uint16_t>(colour_at + 2 * c)) & 63;
}

void cycle_intro_palette() {
  uint8_t a = ds_u8(kIntroCounterA), b = ds_u8(kIntroCounterB);
  // Counter a cycles 0..5 and b cycles 0..4, and any out-of-range stored value restarts at 0. Each
  // call shifts the colours one entry along.
  a = (a >= 5 && a <= 254) ? 0 : static_cast<uint8_t>(a + 1);
  b = (b >= 4 && b <= 254) ? 0 : static_cast<uint8_t>(b + 1);
  ds_set_u8(kIntroCounterA, a);
  ds_set_u8(kIntroCounterB, b);
  for (int k = 0; k < 6; ++k)
    set_palette_entry(static_cast<uint16_t>(kIntroEntriesA + 2 * ((a + k) % 6)), static_cast<uint16_t>(kIntroColoursA + 6 * k));
  for (int k = 0; k < 5; ++k)
    set_palette_entry(static_cast<uint16_t>(kIntroEntriesB + 2 * ((b + k) % 5)), static_cast<uint16_t>(kIntroColoursB + 6 * k));
}

void run_intro() {
  if (quit_requested) return;
  draw_target = back_buffer;
  int frame = 0;
  for (;;) {
    uint32_t now = current_tick();
    // Palette cycling and the 0..3 sprite frames each advance at most once every 4 ticks, each on
    // its own timer.
    if (now - naval_timers[1][kRoundTimer] >= 4) {
      cycle_intro_palette();
      naval_timers[1][kRoundTimer] = now;
    }
    if (now - naval_frame_timer >= 4) {
      naval_frame_timer = now;
      fill_range_clipped(128, 38, std::max(clip_top(), 2), 68, std::min<int>(clip_bottom, 15));
      frame = frame >= 3 ? 0 : frame + 1;
      draw_sprite(naval_intro, frame, 38, 5);
    }
    std::copy(back_buffer, back_buffer + kPageSize, vga_screen);
    // The intro ends on a nonzero present_frame, any mouse button or a quit request.
    if (present_frame() != 0 || mouse_buttons != 0 || quit_requested) break;
  }
  // The shown screen is copied back so the back buffer matches it before drawing moves to the
  // screen.
  std::copy(vga_screen, vga_screen + kPageSize, back_buffer);
  draw_target = vga_screen;
  free_sprite_bank(naval_intro);
  present_until_released();
}

uint16_t fleet_name(int f) { return ds_u16(static_cast<uint16_t>(kFleetNames + 2 * f)); }

// The fleets after the battle: an emptied fleet is struck off with what it
// carried. Returns the result bits.
uint32_t settle_fleets(int player_fleet, int enemy_fleet) {
  Fleet own(player_fleet), enemy(enemy_fleet);
  uint32_t result;
  // Result bits: 1 when the player's fleet is empty, otherwise 4 while the enemy still has ships.
  // Bit 2 is added when the enemy is empty, so the values are 1, 2, 3 or 4.
  if (own.total_ships() == 0) {
    own.set_status(kNone);
    result = 1;
    // The army aboard goes with the fleet. Its general is freed unless killed, and the army's link
    // to its fleet is cleared on both sides.
    if (own.cargo() != kNone && is_army_slot(own.cargo())) {
      Army army(own.cargo());
      army.set_type(kNone);
      army.set_position(kNone);
      if (is_general(army.general())) {
        General g(army.general());
        if (g.status() != kGeneralKilled) g.set_status(kGeneralFree);
      }
      if (army.fleet() != kNone && is_fleet_slot(army.fleet())) {
        Fleet(army.fleet()).set_cargo(kNone);
        army.set_fleet(kNone);
      }
    }
  } else {
    result = enemy.total_ships() > 0 ? 4 : 0;
  }
  if (enemy.total_ships() == 0) {
    enemy.set_status(kNone);
    if (enemy.cargo() != kNone && is_horde_slot(enemy.cargo())) Horde(enemy.cargo()).set_alive(0);
    result |= 2;
  }
  return result;
}

void show_summary(int player_fleet, int enemy_fleet, uint32_t result, uint32_t flagships, uint32_t end_reason) {
  bool fled = end_reason == kEnemyFledReason;
  bool player_flagship_sunk = flagships & 1;
  ds_set_u16(kSummaryList, fleet_name(player_fleet));
  ds_set_u16(kSummaryList + 4, fleet_name(enemy_fleet));
  ds_set_u16(kSummaryList + 8, ds_u16(static_cast<uint16_t>(kNameTable + 2 * Fleet(enemy_fleet).position())));
  // The reason text is chosen from the two flagship bits, unless the enemy fled.
  ds_set_u16(kSummaryList + 12, fled ? kEnemyFledText : kEndReasonTexts[flagships & 3]);
  uint16_t outcome = kBothRemainText;
  if (result == 1) {
    outcome = fled ? kLostFledText : (player_flagship_sunk ? kLostFlagshipSunkText : kLostText);
  } else if (result == 2) {
    // Only a clean win, result 2, counts as a naval battle won.
    ds_set_u16(kNavalBattlesWon, static_cast<uint16_t>(ds_u16(kNavalBattlesWon) + 1));
    outcome = fled ? kWonFledText : (player_flagship_sunk ? kWonFlagshipSunkText : kWonText);
  } else if (result == 3) {
    outcome = kBothGoneText;
  }
  ds_set_u16(kSummaryList + 14, outcome);
  top_panel_clip = 0;
  clip_bottom = 199;
  select_font(kDefaultFont);
  MessageText message(kSummaryLimit);
  // The summary has eight entries; those not set above keep their stored text.
  for (int i = 0; i < 8; ++i) message.add(ds_string_at(static_cast<uint16_t>(kSummaryList + 2 * i)));
  show_message_box(message.view());
}

}  // namespace

uint32_t run_naval_battle(int player_fleet, int enemy_fleet) {
  if (!is_player_fleet(player_fleet) || !is_fleet_slot(enemy_fleet) || is_player_fleet(enemy_fleet))
    return kNavalResultBothRemain;
  Fleet own(player_fleet), enemy(enemy_fleet);
  // An enemy fleet without ships gives no battle.
  if (enemy.total_ships() == 0) return kNavalResultBothRemain;

  uint8_t saved_palette[256][3];
  std::memcpy(saved_palette, vga_palette, sizeof saved_palette);
  // Loss remainders carry between fleet_battle_round calls, so they start at 0 for each battle.
  for (int k = 0; k < kShipTypes; ++k) ds_set_u16(static_cast<uint16_t>(kFleetLossRemainder + 2 * k), 0);
  uint8_t player_type = choose_player_type(own);
  player_ship().set_type(player_type);
  // Without a player flagship type the battle ends before any resources are loaded.
  if (player_type == kNone) return kNavalResultBothRemain;
  computer_ship().set_type(last_type_aboard(enemy));
  player_ship().set_hull(table_i8(kHullByType, player_type));
  computer_ship().set_hull(table_i8(kHullByType, computer_ship().type()));
  if (!load_naval_resources()) return kNavalResultFailed;

  run_intro();
  place_flagships();
  man_flagships(player_fleet, enemy_fleet);
  uint32_t end_reason = run_duel(player_fleet, enemy_fleet);
  uint32_t flagships = end_duel(player_fleet, enemy_fleet);
  fight_out_fleets(player_fleet, enemy_fleet, end_reason);

  uint32_t result = settle_fleets(player_fleet, enemy_fleet);
  show_summary(player_fleet, enemy_fleet, result, flagships, end_reason);
  stop_music();
  std::memcpy(vga_palette, saved_palette, sizeof saved_palette);
  top_panel_clip = 0;
  clip_bottom = 199;
  return result;
}
