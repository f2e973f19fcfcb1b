/*
 * Runs one land battle from start to end. It checks the arguments, reads the foe, and then
 * set_up_battle draws the field and asks for a formation and a tactic. play_opening starts the
 * music, and run_steps repeats unit acts, morale and drawing at a pace of one step per 12 ticks.
 * The result comes from finish_land_battle or from one of the two losing exits. draw_target points
 * at vga_screen for the whole battle and is restored before returning.
 */
#include "battles/land_battle.h"

#include <cstring>

#include "battles/land_battle_drawing.h"
#include "battles/land_battle_orders.h"
#include "battles/land_battle_outcome.h"
#include "battles/land_battle_setup.h"
#include "battles/land_battle_state.h"
#include "battles/land_battle_step.h"
#include "battles/land_battle_tables.h"
#include "engine/clock.h"
#include "engine/display.h"
#include "engine/input.h"
#include "engine/menus.h"
#include "music/music.h"
#include "world/campaign_state.h"

namespace {

constexpr uint16_t kMusicDevice = 0x3EE9;
constexpr uint32_t kStepTicks = 12;
constexpr uint32_t kOpeningTicks = 431;

// Exit for a failed or cancelled set-up: nothing is written back and the battle counts as lost.
bool set_up_failed() {
  stop_music();
  free_battle_resources();
  return false;
}

// Exit for quitting: the foe is written back with false before the resources are freed, and the
// battle counts as lost.
bool quit_battle() {
  write_back_foe(false);
  stop_music();
  free_battle_resources();
  return false;
}

// Any mouse button, or one of these key codes, asks for the pause.
bool is_pause_key(int32_t key) { return key == 13 || key == 16 || key == 32 || key == 43; }

// Presents the step's frame until its 12 ticks are over; true when the
// player asked for the pause meanwhile.
bool wait_out_step(uint32_t start) {
  bool pause = false;
  // Frames keep being presented so input is read during the wait. A pause request is remembered
  // but does not end the wait early.
  while (current_tick() - start < kStepTicks && !quit_requested) {
    uint32_t buttons = 0;
    int32_t key = present_with_cursor(&buttons);
    if (buttons != 0 || is_pause_key(key)) pause = true;
  }
  return pause;
}

void build_start_sprite_list() {
  battle.sprite_count = 0;
  // Units are numbered from 1. Their frame counters do not advance here, so the first step starts
  // each unit's sequence from where it stands.
  for (int i = 1; i < battle.unit_count; ++i)
    if (battle.units[static_cast<size_t>(i)].state != kStateOut) add_unit_sprite(i, false);
}

void play_opening() {
  // When the device byte is 0xFF, the first battle song plays for 432 ticks before the second
  // starts; otherwise only the second song plays.
  if (ds_u8(kMusicDevice) == 0xFF) {
    uint32_t start = current_tick();
    play_music(ds_u8(kBattleSongs));
    while (current_tick() - start <= kOpeningTicks && !quit_requested) present_frame();
  }
  play_music(ds_u8(static_cast<uint16_t>(kBattleSongs + 1)));
}

// The set-up up to the first step; false when it failed or was cancelled.
bool set_up_battle(int province, int army_slot) {
  set_up_battle_grid();
  if (!load_battle_resources(province)) return false;
  std::memcpy(vga_screen, battle_background.data(), kPageSize);
  std::memcpy(back_buffer, battle_background.data(), kPageSize);
  draw_menu(kFormationMenu, 2);
  if (!build_battle_units(army_slot)) return false;
  battle.foe_formation = choose_foe_formation();
  uint32_t formation = run_menu(kFormationMenu);
  if (formation == kMenuCancelled) return false;
  battle.player_formation = static_cast<uint8_t>(formation);
  deploy_side(battle.player_formation, 0, 1);
  deploy_side(battle.foe_formation, 1, 0);
  // The deployed field is composed over the back buffer, and the composed frame then becomes the
  // back buffer that the tactic menu and later redraws restore.
  std::memcpy(vga_screen, back_buffer, kPageSize);
  build_start_sprite_list();
  compose_battle_frame();
  std::memcpy(back_buffer, vga_screen, kPageSize);
  label_tactic_menu(battle.player_formation);
  battle.foe_tactic = choose_foe_tactic();
  // Byte 8 of the foe's tactic record is the behaviour that count_foe_idle_steps tests against 1.
  battle.foe_tactic_behaviour = ds_u8(static_cast<uint16_t>(tactic_record(battle.foe_formation, battle.foe_tactic) + 8));
  draw_menu(kTacticMenu, 2);
  uint32_t tactic = run_menu(kTacticMenu);
  if (tactic == kMenuCancelled) return false;
  battle.player_tactic = static_cast<uint8_t>(tactic);
  std::memcpy(vga_screen, back_buffer, kPageSize);
  apply_tactic(tactic_record(battle.player_formation, battle.player_tactic), 0);
  apply_tactic(tactic_record(battle.foe_formation, battle.foe_tactic), 1);
  Army army(army_slot);
  // first_kind1_battle[0] is 1 only while the army's met_kind1 byte is 0. Any foe kind1 men set
  // that byte to 0xFF, so later battles of this army get 0.
  battle.first_kind1_battle[0] = army.met_kind1() == 0 ? 1 : 0;
  battle.first_kind1_battle[1] = 0;
  if (battle.foe_kind1_men != 0) army.set_met_kind1(0xFF);
  return true;
}

// Steps until the battle ends; false when it ended by quitting.
bool run_steps() {
  for (;;) {
    // Tested before each step, so a battle already over after set-up runs no step at all.
    if (battle_has_ended()) return true;
    uint32_t start = current_tick();
    run_unit_acts();
    morale_phase();
    compose_battle_frame();
    // The wait, and so the pause, happens only when the step's work took under 12 ticks; a slow
    // step goes straight on to the next.
    if (current_tick() - start < kStepTicks && wait_out_step(start) && !quit_requested) run_battle_pause();
    count_foe_idle_steps();
    ++battle.step_counter;
    if (quit_requested) return false;
  }
}

}  // namespace

bool run_land_battle(int province, int army_slot, int horde_slot) {
  // Bad arguments return false before any state changes. horde_slot may also be
  // kProvinceTroopsFoe.
  if (!is_province(province) || !is_army_slot(army_slot) || (horde_slot != kProvinceTroopsFoe && !is_horde_slot(horde_slot)))
    return false;
  stop_music();
  reset_land_battle_state();
  battle.province = province;
  battle.army_slot = army_slot;
  battle.horde_slot = horde_slot;
  uint8_t general = Army(army_slot).general();
  battle.battle_general = is_general(general) ? general : 0;
  // The count of battles fought goes up before the foe is read, so a battle that ends at the next
  // line still counts.
  ds_set_u16(kLandBattlesFought, static_cast<uint16_t>(ds_u16(kLandBattlesFought) + 1));
  // When the foe cannot be read, the battle returns true with no set-up, no music and no
  // write-back.
  if (!read_foe_values(province, horde_slot)) return true;

  uint8_t* saved_target = draw_target;
  draw_target = vga_screen;
  bool won = false;
  if (!set_up_battle(province, army_slot)) {
    won = set_up_failed();
  } else {
    play_opening();
    if (quit_requested || !run_steps()) won = quit_battle();
    else won = finish_land_battle();
  }
  draw_target = saved_target;
  return won;
}
