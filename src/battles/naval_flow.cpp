/*
 * Drives one flagship duel from setup to its end, then lets the remaining fleets fight on.
 * place_flagships and man_flagships prepare both ships, taking each flagship out of its fleet.
 * run_duel loops over input and finish_duel_pass until a ship is sunk, a contact starts the
 * boarding, the player breaks off or a ship runs off the sea. end_duel returns a surviving
 * flagship to its fleet and otherwise runs the sinking sequence, and fight_out_fleets runs fleet
 * battle rounds once the duel is decided.
 */
#include "battles/naval_flow.h"

#include <algorithm>

#include "battles/naval_captain.h"
#include "battles/naval_drawing.h"
#include "battles/naval_duel.h"
#include "battles/naval_state.h"
#include "engine/clock.h"
#include "engine/display.h"
#include "engine/fonts.h"
#include "engine/input.h"
#include "engine/menus.h"
#include "engine/random.h"
#include "music/music.h"
#include "world/campaign_state.h"

namespace {

void add_counter32(uint16_t at, uint32_t v) { ds_set_u32(at, ds_u32(at) + v); }

// The training of the men aboard a fleet: its legion's or horde's, else its
// home province's troops'. A home that is no province (a sea position, 27 or
// more) has no troops to train the crew, so they fight with training 0.
uint8_t training_aboard(Fleet fleet, bool carries_army) {
  uint8_t cargo = fleet.cargo();
  if (cargo == kNone) return is_province(fleet.home()) ? Province(fleet.home()).troop_training() : 0;
  if (carries_army) return is_army_slot(cargo) ? Army(cargo).training() : 0;
  return is_horde_slot(cargo) ? Horde(cargo).training() : 0;
}

void draw_duel_pass(uint8_t& contact_bits) {
  clear_sea();
  // The rammer is drawn last so it lies on top. The grapples swing inside this drawing, so grapple
  // contacts are found only on drawn passes.
  int top = rammer() & 1;
  draw_ship(1 - top);
  draw_ship(top);
  contact_bits |= swing_grapple(kPlayerShip);
  contact_bits |= swing_grapple(kComputerShip);
  for (int s : {kPlayerShip, kComputerShip}) {
    NavalShip ship(s);
    if (ship.missile_state() != 0) {
      // A flying missile's frame adds its heading; a splash frame is used as it stands.
      int frame = ship.missile_frame() + (ship.missile_state() == 1 ? 0 : ship.missile_heading());
      draw_sprite(naval_effects, frame, ship.missile_x(), ship.missile_y());
    }
    if (ship.arrows_active() != 0)
      draw_sprite(naval_effects, ship.arrows_heading() + 32, ship.arrows_x(), ship.arrows_y());
  }
}

}  // namespace

void place_flagships() {
  for (int s = 0; s < 2; ++s) {
    NavalShip ship(s);
    // The player's start position comes first in the table.
    int k = s == kPlayerShip ? 0 : 2;
    // Headings 12 and 4 are opposite, eight steps apart.
    ship.set_heading(s == kPlayerShip ? 12 : 4);
    ship.set_x(table_i16(kStartPositions, k));
    ship.set_y(table_i16(kStartPositions, k + 1));
    ship.set_frac_x(0);
    ship.set_frac_y(0);
    ship.set_speed_level(1);
    ship.set_speed(table_u8(kSpeedByTypeAndLevel, 5 * ship.type() + 1));
    ship.set_fire_counter(0);
    ship.set_grapple_timer(0);
    ship.set_missile_state(0);
    ship.set_level_request(0);
    ship.set_turn_request(0);
    ship.set_arrows_active(0);
    // Each ship starts at speed level 1 with its oars at rest (frame 6).
    ship.set_oar_frame(6);
  }
  ds_set_u8(kStatusMessageTimer, 0);
  // The rammer starts as ship 1, and the first fleet round waits 216 ticks.
  ds_set_u16(kRammer, 1);
  ds_set_u16(kFleetRoundInterval, 216);
}

void man_flagships(int player_fleet, int enemy_fleet) {
  ds_set_u16(kNavalBattlesFought, static_cast<uint16_t>(ds_u16(kNavalBattlesFought) + 1));
  uint8_t difficulty = naval_difficulty();

  Fleet enemy(enemy_fleet);
  NavalShip c = computer_ship();
  // Each flagship leaves its fleet's count for the duel; end_duel puts a survivor back.
  enemy.set_ships(c.type(), static_cast<uint16_t>(enemy.ships(c.type()) - 1));
  c.set_crew(table_u8(kShipCapacity, c.type()));
  c.set_skill(static_cast<uint8_t>(table_u8(kComputerSkillBonus, difficulty) + training_aboard(enemy, false)));

  Fleet own(player_fleet);
  NavalShip p = player_ship();
  own.set_ships(p.type(), static_cast<uint16_t>(own.ships(p.type()) - 1));
  uint16_t crew = table_u8(kShipCapacity, p.type());
  // Without a legion aboard only the sailors fight.
  p.set_crew(own.cargo() == kNone ? static_cast<uint16_t>(crew >> 1) : crew);
  // Skill is the difficulty bonus plus the training aboard, read from army cargo for the player
  // and horde cargo for the computer.
  p.set_skill(static_cast<uint8_t>(table_u8(kPlayerSkillBonus, difficulty) + training_aboard(own, true)));
}

uint8_t finish_duel_pass(int player_fleet, int enemy_fleet, uint8_t& border_bits) {
  run_computer_captain();
  // The captain sets the computer's requests before turning and speed apply them. Ships move
  // before the border scroll, and their boxes are rebuilt from the new headings before any hit
  // test reads them.
  turn_ships();
  update_speed_level(kPlayerShip);
  update_speed_level(kComputerShip);
  move_ship(kPlayerShip);
  move_ship(kComputerShip);
  // Once a ship has run off, scrolling stops, so the bits stay set for run_duel to act on.
  if (border_bits == 0) border_bits = scroll_border();
  update_ship_boxes();
  uint8_t contact_bits = ram_test();
  update_heavy_missile(kPlayerShip);
  update_heavy_missile(kComputerShip);
  start_volleys();
  update_arrows(kPlayerShip);
  update_arrows(kComputerShip);
  // A fleet round runs after the interval, and the next interval is 144 plus 72 times
  // random_below(9), never under 144.
  if (current_tick() - naval_timers[0][kRoundTimer] > ds_u16(kFleetRoundInterval)) {
    naval_timers[0][kRoundTimer] = current_tick();
    fleet_battle_round(player_fleet, enemy_fleet);
    ds_set_u16(kFleetRoundInterval, static_cast<uint16_t>(144 + 72 * random_below(9)));
  }
  // Drawing and the grapple swing happen at most once per 3 ticks, and the whole back buffer then
  // goes to the screen.
  if (current_tick() - naval_frame_timer >= 3) {
    naval_frame_timer = current_tick();
    draw_duel_pass(contact_bits);
    draw_naval_status();
    draw_fleet_counts(player_fleet, enemy_fleet);
    std::copy(back_buffer, back_buffer + kPageSize, vga_screen);
  }
  return contact_bits;
}

uint32_t run_duel(int player_fleet, int enemy_fleet) {
  draw_battle_screen(player_fleet, enemy_fleet);
  top_panel_clip = 0;
  clip_bottom = kSeaBottom;
  draw_target = back_buffer;
  if (quit_requested) return 0;

  uint8_t border_bits = 0;
  for (;;) {
    update_distance_and_bearings();
    NavalShip p = player_ship();
    uint8_t held = read_direction_keys();
    // Down asks one level slower and up one faster; right turns +1 and left -1. A request waits
    // until its period comes round.
    if (held & (kDirDown | kDirUp)) p.set_level_request(static_cast<int8_t>((held & kDirDown) ? -1 : 1));
    if (held & (kDirRight | kDirLeft)) p.set_turn_request(static_cast<int8_t>((held & kDirRight) ? 1 : -1));
    bool break_off = false;
    int32_t key = pump_events();
    // A key of -1 from pump_events means quit. Enter or + starts a 20-draw grapple swing, key 16
    // or space fires, and r breaks off.
    if (key == -1) {
      quit_requested = 1;
      break_off = true;
    } else if (key == 13 || key == '+') {
      p.set_grapple_timer(20);
    } else if (key == 16 || key == ' ') {
      fire_heavy_missile(kPlayerShip);
    } else if (key == 'r' || key == 'R') {
      break_off = true;
    }
    uint8_t contact_bits = finish_duel_pass(player_fleet, enemy_fleet, border_bits);
    present_frame();

    // The hull is tested for exactly zero. A negative hull only becomes zero in draw_naval_status
    // on a drawn pass, so the duel ends one drawn pass after the sinking blow.
    if (player_ship().hull() == 0 || computer_ship().hull() == 0) return border_bits;
    if (contact_bits != 0) {
      // Any contact, from a ram or the grapple, goes straight to the boarding, which ends the
      // duel.
      run_boarding(contact_bits);
      return border_bits;
    }
    // A break-off returns 4, but only after this pass has run.
    if (break_off) return 4;
    // Border bit 4 asks whether to break off. No returns the bits; yes restarts both ships at
    // their start positions and redraws, and clearing the bits lets scrolling resume.
    if (border_bits & 4) {
      play_music(kNavalSong);
      draw_target = vga_screen;
      clear_sea();
      select_font(kDefaultFont);
      if (!ask_yes_no(ds_text(kBreakOffQuestion))) return border_bits;
      place_flagships();
      draw_battle_screen(player_fleet, enemy_fleet);
      draw_target = back_buffer;
      border_bits = 0;
      if (quit_requested) return 0;
      continue;
    }
    // Border bit 8 ends the duel without a question.
    if (border_bits & 8) return border_bits;
    if (quit_requested) return border_bits;
  }
}

uint32_t end_duel(int player_fleet, int enemy_fleet) {
  play_music(kNavalSong);
  uint32_t result = 0;
  NavalShip p = player_ship(), c = computer_ship();
  // A sunk flagship is counted as lost or sunk and sets result bit 1 or 2; a surviving flagship is
  // returned to its fleet.
  if (p.hull() == 0) {
    add_counter32(kShipsLost, 1);
    result |= 1;
  } else {
    Fleet own(player_fleet);
    own.set_ships(p.type(), static_cast<uint16_t>(own.ships(p.type()) + 1));
  }
  if (c.hull() == 0) {
    add_counter32(kEnemyShipsSunk, 1);
    result |= 2;
  } else {
    Fleet enemy(enemy_fleet);
    enemy.set_ships(c.type(), static_cast<uint16_t>(enemy.ships(c.type()) + 1));
  }
  ds_set_u8(kStatusMessageTimer, 0);
  draw_naval_status();
  std::copy(vga_screen, vga_screen + kPageSize, back_buffer);
  // With both ships afloat the naval resources are freed now. Otherwise the sinking sequence runs,
  // on a cleared sea when both ships sank.
  if (result == 0) {
    free_naval_resources();
  } else {
    if (result == 3) {
      draw_target = back_buffer;
      clear_sea();
    }
    run_sinking_sequence(result);
  }
  return result;
}

void fight_out_fleets(int player_fleet, int enemy_fleet, uint32_t end_reason) {
  std::copy(vga_screen, vga_screen + kPageSize, back_buffer);
  draw_target = vga_screen;
  // An enemy that fled counts as having lost its flagship. Rounds are fought only then or after a
  // flagship has sunk; with both afloat, nothing happens.
  if (end_reason == kEnemyFledReason) computer_ship().set_hull(0);
  if (end_reason != kEnemyFledReason && player_ship().hull() != 0 && computer_ship().hull() != 0) return;
  Fleet enemy(enemy_fleet);
  for (;;) {
    if (fleet_battle_round(player_fleet, enemy_fleet) || quit_requested) break;
    // With no ship of the fighting type and no horde aboard, no round can
    // change anything any more.
    int t = computer_ship().type();
    bool enemy_can_fight = (t < kShipTypes && enemy.ships(t) != 0) ||
                           (enemy.cargo() != kNone && is_horde_slot(enemy.cargo()) &&
                            int32_t{Horde(enemy.cargo()).troops_a()} + Horde(enemy.cargo()).troops_b() > 0);
    if (!enemy_can_fight) break;
  }
  draw_fleet_counts(player_fleet, enemy_fleet);
}
