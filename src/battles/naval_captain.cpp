/*
 * Contains the computer flagship's steering, the boarding fight between flagships and one round of
 * the fleets' battle. Both flagships are read and changed through player_ship and computer_ship,
 * and results and counters go into data-segment slots. run_boarding runs its own paced loop of
 * kill rounds. fleet_battle_round rolls hits from troops, ships and flagship hulls, spreads losses
 * over ship types and the troops aboard, and reports when a fleet is gone.
 */
#include "battles/naval_captain.h"

#include <algorithm>
#include <cstdlib>
#include <string>

#include "battles/naval_drawing.h"
#include "battles/naval_duel.h"
#include "battles/naval_state.h"
#include "engine/clock.h"
#include "engine/display.h"
#include "engine/fonts.h"
#include "engine/input.h"
#include "engine/message_box.h"
#include "engine/message_text.h"
#include "engine/random.h"
#include "music/music.h"
#include "world/campaign_state.h"

namespace {

// Skill is read as a signed byte before it is multiplied by the crew.
int32_t power_of(NavalShip ship) { return int32_t{static_cast<int8_t>(ship.skill())} * ship.crew(); }

void add_counter32(uint16_t at, uint32_t v) { ds_set_u32(at, ds_u32(at) + v); }

bool elapsed_more_than(uint32_t stamp, uint32_t ticks) { return current_tick() - stamp > ticks; }

}  // namespace

// The captain steers, fires its missile and sets its speed, but never
// grapples: nothing here starts its grapple_timer, so the frame loop's swing of
// its grapple does nothing and only the player's grapple boards.
void run_computer_captain() {
  NavalShip c = computer_ship(), p = player_ship();
  bool weaker = power_of(c) < power_of(p);
  // True when the table value for the computer's type, times 4, reaches the player's hull.
  bool hull_low = table_i8(kHullJudgement, c.type()) * 4 >= p.hull();
  if (c.turn_request() == 0) {
    // d is the difference between heading and bearing in sixteenths. At d 0 the computer fires; at
    // d 8 a random heading is drawn from the top bits of a raw draw.
    int d = (c.heading() - c.bearing()) & 15;
    if (d == 8) d = random_raw() >> 12;  // facing straight away: any heading
    int t = table_i8(kCaptainTurns, d);
    if (d == 0) fire_heavy_missile(kComputerShip);
    if (t == 0) {
      int h = c.heading() & 15;
      int32_t a = table_i8(kCaptainFactorY, h) * (int32_t{c.y()} - p.y());
      int32_t b = table_i8(kCaptainFactorX, h) * (int32_t{c.x()} - p.x());
      // When the table gives no turn, the y-term and x-term are compared by absolute value, and
      // the larger picks the way. When one term is 0, the sign of the other picks it; when both
      // are 0, t is 0.
      int32_t pa = b == 0 ? a : std::abs(a);
      int32_t qb = pa == 0 ? b : std::abs(b);
      int geometric = table_i8(kCaptainGeometricTurn, h);
      t = pa < qb ? geometric : (pa > qb ? -geometric : 0);
    }
    // The computer keeps its course unless its hull is low, it is weaker, or the ships are at
    // least 96 apart.
    if (hull_low || weaker || ship_distance() >= 96) c.set_turn_request(static_cast<int8_t>(t));
    // While the player's missile is in flight, a random turn of -1, 0 or 1 replaces any other
    // turn.
    if (p.missile_state() != 0) c.set_turn_request(static_cast<int8_t>(random_below(3) - 1));
  }
  int limit = hull_low ? 3 : 2;
  // At or below the limit the speed request is 0 or 1, so the speed can only rise; above the limit
  // it is -1, 0 or 1.
  if (c.speed_level() <= limit) c.set_level_request(static_cast<int8_t>(random_below(65536) / 32768));
  else c.set_level_request(static_cast<int8_t>(random_below(3) - 1));
}

namespace {

// Presents frames until `ticks` have passed since `stamp` or the window closes.
void wait_from(uint32_t stamp, uint32_t ticks) {
  while (!quit_requested && current_tick() - stamp < ticks) present_frame();
}

void draw_boarding_pass(int cloud_x, int cloud_y) {
  clear_sea();
  draw_ship(kPlayerShip);
  draw_ship(kComputerShip);
  draw_sprite(naval_boarding, random_below(3), cloud_x, cloud_y);
  draw_naval_status();
  std::copy(back_buffer, back_buffer + kPageSize, vga_screen);
}

// One kill round: every man of each crew may strike; both crews fall together.
void boarding_kill_round() {
  NavalShip c = computer_ship(), p = player_ship();
  uint32_t player_losses = 0, computer_losses = 0;
  for (uint32_t m = 0; m < c.crew(); ++m)
    if (random_below(100) < c.skill() && random_raw() < 16384) ++player_losses;
  for (uint32_t m = 0; m < p.crew(); ++m)
    if (random_below(100) < p.skill() && random_raw() < 16384) ++computer_losses;
  c.set_crew(static_cast<uint16_t>(computer_losses >= c.crew() ? 0 : c.crew() - computer_losses));
  p.set_crew(static_cast<uint16_t>(player_losses >= p.crew() ? 0 : p.crew() - player_losses));
}

bool boarding_goes_on(int rounds_left) {
  NavalShip c = computer_ship(), p = player_ship();
  // The first 20 passes always run.
  if (rounds_left > 0) return true;
  // Past the 20 rounds the fight lasts until a crew is gone, unless neither
  // side can ever strike a blow.
  if (c.skill() == 0 && p.skill() == 0) return false;
  return c.crew() != 0 && p.crew() != 0;
}

std::string joined_texts(uint16_t list, int count, size_t limit) {
  MessageText message(limit);
  for (int i = 0; i < count; ++i) message.add(ds_string_at(static_cast<uint16_t>(list + 2 * i)));
  return message.str();
}

}  // namespace

void run_boarding(uint8_t contact_bits) {
  NavalShip c = computer_ship(), p = player_ship();
  play_music(kBoardingSong);
  ds_set_u8(kStatusMessageTimer, 0);
  wait_from(current_tick(), 36);
  // Contact bit 2 gives the computer's crew 10 skill, bit 1 gives the player's crew 10.
  if (contact_bits & 2) c.set_skill(static_cast<uint8_t>(c.skill() + 10));
  if (contact_bits & 1) p.set_skill(static_cast<uint8_t>(p.skill() + 10));
  c.set_oar_frame(6);
  p.set_oar_frame(6);
  ds_set_u16(kFleetRoundInterval, 72);
  // The cloud stays at the midpoint between the two ships for the whole fight.
  int cloud_x = (c.x() + p.x()) / 2, cloud_y = (c.y() + p.y()) / 2;
  int rounds_left = 20;
  while (!quit_requested && boarding_goes_on(rounds_left)) {
    wait_from(naval_timers[0][kMoveTimer], 9);
    naval_timers[0][kMoveTimer] = current_tick();
    rounds_left = std::max(rounds_left - 1, 0);
    // The first kill round comes 72 ticks after the timer stamp; each later interval is a fresh
    // random draw below 108.
    if (elapsed_more_than(naval_timers[0][kRoundTimer], ds_u16(kFleetRoundInterval))) {
      naval_timers[0][kRoundTimer] = current_tick();
      ds_set_u16(kFleetRoundInterval, random_below(108));
      boarding_kill_round();
    }
    draw_boarding_pass(cloud_x, cloud_y);
  }
  // The message's third entry is set only when a crew is lost. When both are lost, the second test
  // picks the both-lost text.
  if (c.crew() == 0) {
    c.set_hull(0);
    ds_set_u16(kBoardingMessage + 4, ds_u16(kBoardingComputerLost));
  }
  if (p.crew() == 0) {
    p.set_hull(0);
    ds_set_u16(kBoardingMessage + 4, ds_u16(c.hull() == 0 ? kBoardingBothLost : kBoardingPlayerLost));
  }
  std::copy(vga_screen, vga_screen + kPageSize, back_buffer);
  draw_target = vga_screen;
  select_font(kDefaultFont);
  // The opening is chosen by contact bit 2.
  ds_set_u16(kBoardingMessage, table_u16(kBoardingOpenings, (contact_bits & 2) ? 0 : 1));
  show_message_box(joined_texts(kBoardingMessage, 3, 399));
  select_font(kActionFont);
}

namespace {

// Rolls that hit when the raw draw is at most 3932, one per 500 men.
uint32_t troop_rolls(int32_t men) {
  uint32_t hits = 0;
  // One roll per started 500 men: 1 or 500 men roll once, 501 roll twice.
  for (int32_t k = 0; k < (men + 499) / 500; ++k)
    if (random_raw() <= 3932) ++hits;
  return hits;
}

uint32_t chance_rolls(uint32_t count, int chance) {
  uint32_t hits = 0;
  // A roll hits when the draw is at most the chance.
  for (uint32_t k = 0; k < count; ++k)
    if (random_below(100) <= chance) ++hits;
  return hits;
}

// min(want, have) for a loss taken from a troop count that may be damaged.
int32_t loss_from(int32_t want, int32_t have) { return std::max(0, std::min(want, have)); }

}  // namespace

bool fleet_battle_round(int player_fleet, int enemy_fleet) {
  for (int i = 0; i < 12; ++i) ds_set_u8(static_cast<uint16_t>(kFleetHits + i), 0);
  Fleet a(player_fleet), b(enemy_fleet);
  int difficulty = naval_difficulty();
  NavalShip pf = player_ship(), cf = computer_ship();
  uint32_t hits_on_a = 0, hits_on_b = 0;

  int32_t w = 0;
  bool army_aboard = a.cargo() != kNone && is_army_slot(a.cargo());
  if (army_aboard) {
    Army army(a.cargo());
    w = int32_t{army.troops_a()} + army.troops_b();
    ds_set_u16(kMenAboard, static_cast<uint16_t>(w));
    if (w > 0) hits_on_b += troop_rolls(w);
  }
  // The player's ships roll on a table row picked by difficulty (three types per row), and a
  // different table once the player's flagship is sunk.
  uint16_t chances = pf.hull() == 0 ? kPlayerShipChanceSunk : kPlayerShipChance;
  for (int k = 0; k < kShipTypes; ++k) hits_on_b += chance_rolls(a.ships(k), table_u8(chances, 3 * difficulty + k));
  uint32_t h = a.total_ships();
  ds_set_u16(kFleetTotals, static_cast<uint16_t>(h));
  // Any ships left add extra rolls, their count set by difficulty, with a chance of a quarter of
  // the flagship's hull.
  if (h > 0) hits_on_b += chance_rolls(table_u8(kExtraRolls, difficulty), pf.hull() / 4);

  int32_t f = 0;
  bool horde_aboard = b.cargo() != kNone && is_horde_slot(b.cargo());
  if (horde_aboard) {
    Horde horde(b.cargo());
    f = int32_t{horde.troops_b()} + horde.troops_a();
    ds_set_u16(kMenAboard + 2, static_cast<uint16_t>(f));
    if (f > 0) hits_on_a += troop_rolls(f);
  }
  int t = cf.type();
  // Only the enemy ships of the computer flagship's type roll and take losses; a type out of range
  // gives neither.
  uint32_t n = t < kShipTypes ? b.ships(t) : 0;
  ds_set_u16(kFleetTotals + 2, static_cast<uint16_t>(n));
  if (t < kShipTypes) {
    uint16_t enemy_chances = cf.hull() == 0 ? kEnemyShipChanceSunk : kEnemyShipChance;
    hits_on_a += chance_rolls(n, table_u8(enemy_chances, t));
  }
  if (n > 0) hits_on_a += chance_rolls(4, cf.hull() / 4);
  ds_set_u16(kFleetHits, static_cast<uint16_t>(hits_on_b));
  ds_set_u16(kFleetHits + 2, static_cast<uint16_t>(hits_on_a));

  if (h > 0) {
    uint32_t lost_total = 0;
    for (int k = 0; k < kShipTypes; ++k) {
      auto rem_at = static_cast<uint16_t>(kFleetLossRemainder + 2 * k);
      // Hits are spread over types by share. With 3 hits, 10 ships and 4 of a type, v is 12: one
      // ship is lost and 2 is kept as remainder for the next round, capped by the ships there are.
      auto v = static_cast<uint16_t>(hits_on_a * a.ships(k) + ds_u16(rem_at));
      ds_set_u16(rem_at, static_cast<uint16_t>(v % h));
      uint32_t lost = std::min<uint32_t>(v / h, a.ships(k));
      a.set_ships(k, static_cast<uint16_t>(a.ships(k) - lost));
      lost_total += lost;
    }
    if (lost_total != 0) {
      add_counter32(kShipsLost, lost_total);
      if (w > 0) {
        Army army(a.cargo());
        int32_t m = static_cast<int32_t>(lost_total) * a.men_per_ship();
        // A quarter of troops_b's share of the men lost comes from troops_b, the rest from
        // troops_a. For example, 100 men lost with troops_b 200 of 1000 aboard takes 5 from
        // troops_b and 95 from troops_a.
        int32_t q = loss_from(static_cast<int32_t>(int64_t{m} * army.troops_b() / w / 4), army.troops_b());
        army.set_troops_b(static_cast<int16_t>(army.troops_b() - q));
        int32_t q2 = loss_from(m - q, army.troops_a());
        army.set_troops_a(static_cast<int16_t>(army.troops_a() - q2));
        add_counter32(kMenLost, static_cast<uint32_t>(q + q2));
      }
    }
  }
  if (n > 0) {
    uint32_t lost = std::min(hits_on_b, n);
    b.set_ships(t, static_cast<uint16_t>(n - lost));
    if (lost != 0) {
      add_counter32(kEnemyShipsSunk, lost);
      if (f > 0) {
        Horde horde(b.cargo());
        int32_t e = static_cast<int32_t>(lost) * b.men_per_ship();
        // Horde losses come first from kind-1 troops (an eighth of their share), then from
        // troops_b (a quarter of their share of the rest), and the remainder from troops_a.
        int32_t k1 = loss_from(static_cast<int32_t>(int64_t{e} * horde.kind1_troops() / f / 8), horde.kind1_troops());
        horde.set_kind1_troops(static_cast<uint8_t>(horde.kind1_troops() - k1));
        int32_t k2 = loss_from(static_cast<int32_t>(int64_t{e - k1} * horde.troops_b() / f / 4), horde.troops_b());
        horde.set_troops_b(static_cast<int16_t>(horde.troops_b() - k2));
        int32_t k3 = loss_from(e - k1 - k2, horde.troops_a());
        horde.set_troops_a(static_cast<int16_t>(horde.troops_a() - k3));
        add_counter32(kEnemyMenKilled, static_cast<uint32_t>(k1 + k2 + k3));
      }
    }
  }
  ds_set_u16(kFleetTotals, static_cast<uint16_t>(a.total_ships()));
  ds_set_u16(kFleetTotals + 2, static_cast<uint16_t>(b.total_ships()));
  // The round ends the fight once either fleet has no ships.
  return a.total_ships() == 0 || b.total_ships() == 0;
}
