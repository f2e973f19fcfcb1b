#include "campaign/fleet_orders.h"

#include <array>

#include "battles/naval_battle.h"
#include "campaign/fleet_panel.h"
#include "engine/fonts.h"
#include "engine/input.h"
#include "engine/message_box.h"
#include "engine/text.h"
#include "provinces/army_picker.h"
#include "provinces/horde_report.h"
#include "provinces/order_prompt.h"
#include "world/campaign_state.h"
#include "world/horde_fleet.h"
#include "world/report_rows.h"
#include "world/strategic_map.h"

FleetOrderCallouts fleet_order_callouts;

namespace {

constexpr int kRaiderHordes = 11;  // slots 11..13 crew the enemy fleets
constexpr int kFirstEnemyFleet = 3;
constexpr int kEnemyFleetEnd = 6;  // slot 6 is the one built for a horde
constexpr uint8_t kFleetReady = 0;
constexpr uint8_t kFleetMoved = 1;
constexpr int kTableHeaderX = 80;

uint32_t call_naval_battle(int player_fleet, int enemy_fleet) {
  if (fleet_order_callouts.naval_battle) return fleet_order_callouts.naval_battle(player_fleet, enemy_fleet);
  return run_naval_battle(player_fleet, enemy_fleet);
}

void call_horde_report(int horde_slot, int position, uint32_t number, std::string_view name) {
  if (fleet_order_callouts.horde_report)
    fleet_order_callouts.horde_report(horde_slot, position, number, name);
  else
    report_horde(horde_slot, position, number, name);
}

bool is_ready(int f) { return Fleet(f).status() == kFleetReady; }

// A neighbour entry a fleet may sail to: every value from the first sea
// position up to, not including, the "none" marker.
bool is_sea_entry(uint8_t n) { return n >= kFirstSeaPosition && n != kNone; }

void draw_destination_markers(int p) {
  for (int i = 0; i < kNeighbourSlots; ++i)
    if (const uint8_t n = neighbour(p, i); is_sea_entry(n)) draw_map_icon(kIconDestination, n);
}

// The neighbouring sea the player clicks, or kNone when the order is given up
// (Escape, the fleet's own position, a closed window).
uint8_t take_destination(int p) {
  while (!quit_requested) {
    const OrderInput in = await_order_input();
    if (!in.pressed) {
      if (in.key == 27) return kNone;
      continue;
    }
    const uint8_t q = map_position_at(cursor_x, static_cast<uint32_t>(cursor_y));
    if (is_sea_entry(q))
      for (int i = 0; i < kNeighbourSlots; ++i)
        if (neighbour(p, i) == q) return q;
    if (q == p) return kNone;
  }
  return kNone;
}

// One battle on the way in: true when the enemy fleet is gone and the
// player's fleet is still afloat to meet the next foe.
bool won_battle(int fleet_slot, int enemy_fleet) {
  const uint32_t result = call_naval_battle(fleet_slot, enemy_fleet);
  return (result & kNavalResultEnemyGone) != 0 && !Fleet(fleet_slot).is_free();
}

}  // namespace

uint8_t pick_fleet_at(int position) {
  std::array<uint8_t, kPlayerFleetCount> listed{};
  int length = 0, ready = 0;
  for (int f = 0; f < kPlayerFleetCount; ++f) {
    Fleet fleet(f);
    if (fleet.is_free() || fleet.position() != position) continue;
    listed[static_cast<size_t>(length++)] = static_cast<uint8_t>(f);
    if (is_ready(f)) ++ready;
  }
  ds_set_u8(kArmyPickMenuItemCount, static_cast<uint8_t>(length));
  if (length == 0) return kNoFleet;
  if (length == 1 && ready == 1) return listed[0];

  draw_pick_list({length, kFleetTableHeader, kTableHeaderX,
                  [&listed](int row, int y) { draw_fleet_row(listed[static_cast<size_t>(row)], y); }},
                 ready > 0 ? current_font().height() + 7 : 5);
  if (ready > 0) {
    text_colour = 15;
    draw_text_middle(ds_text(kFleetPickTitle), 160, 5);
  }
  uint8_t picked = kNoFleet;
  if (length > 1 && ready > 0) {
    const uint8_t row = choose_from_pick_list(
        length, [&listed](int i) { return is_ready(listed[static_cast<size_t>(i)]); }, kFleetHasMovedText);
    if (row != kNoArmy) picked = listed[row];
  } else {
    show_message_box(ds_text(length == 1 ? kFleetHasMovedText : kNoFleetReadyText));
  }
  close_pick_list();
  return quit_requested ? kNoFleet : picked;
}

void sail_fleet(int fleet_slot, int q) {
  Fleet fleet(fleet_slot);
  // Setting out counts as the fleet's move, whatever the battles bring.
  fleet.set_status(kFleetMoved);
  const std::string_view name = ds_string_at(static_cast<uint16_t>(kFleetNames + 2 * fleet_slot));
  for (int m = 0; m < kRaiderHordes; ++m) {
    Horde horde(m);
    if (horde.is_empty() || horde.position() != q) continue;
    call_horde_report(m, q, 0, name);
    build_horde_fleet(m);
    if (!won_battle(fleet_slot, kHordeFleetSlot)) return;
  }
  for (int k = kFirstEnemyFleet; k < kEnemyFleetEnd; ++k) {
    Fleet enemy(k);
    if (enemy.is_free() || enemy.position() != q) continue;
    if (!won_battle(fleet_slot, k)) return;
  }
  fleet.set_position(static_cast<uint8_t>(q));
  if (is_army_slot(fleet.cargo())) Army(fleet.cargo()).set_position(static_cast<uint8_t>(q));
}

void run_fleet_orders(int position) {
  const uint8_t f = pick_fleet_at(position);
  if (f == kNoFleet) return;
  draw_order_prompt(kFleetTableHeader, kTableHeaderX, [f](int y) { draw_fleet_row(f, y); });
  draw_destination_markers(position);
  if (const uint8_t q = take_destination(position); q != kNone) sail_fleet(f, q);
  draw_strategic_map();
}

void reset_fleet_orders_state() { fleet_order_callouts = {}; }
