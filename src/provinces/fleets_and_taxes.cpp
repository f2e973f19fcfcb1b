/*
 * Runs the tax-rate menus and the fleet item, where the player buys ships for a fleet at the
 * province's port. `run_fleet_item` finds the player fleet at the port or a free slot through
 * `fleet_for_port`, and refuses through `fleet_refusal`. It then loops over the fleet menu,
 * opening `run_ship_purchase` for each ship type chosen. A purchase changes a pending count and a
 * local copy of the treasury, and commits both only on accept. `ships_bought` totals accepted
 * purchases by type across one fleet visit, while `repeat_held` and `delay_start_tick` pace held
 * buttons.
 */
#include "provinces/fleets_and_taxes.h"

#include "engine/boxes.h"
#include "engine/clock.h"
#include "engine/display.h"
#include "engine/ds_image.h"
#include "engine/input.h"
#include "engine/menus.h"
#include "engine/message_box.h"
#include "engine/rect.h"
#include "engine/sprites.h"
#include "engine/text.h"
#include "world/status_panels.h"
#include "world/campaign_state.h"
#include "world/report_rows.h"

// Accepted purchases by ship type during the current fleet visit; reset each time the fleet item
// opens.
uint16_t ships_bought[3] = {0, 0, 0};
uint8_t repeat_held = 0;

namespace {

// Fleet menu items 0..2 are ship types; this one leaves.
constexpr uint32_t kLeaveFleetItem = 3;
// Items of the quantity menu.
constexpr uint32_t kAccept = 0, kBack = 1, kOneMore = 2, kOneLess = 3;
constexpr uint32_t kNoAction = kNoMenuItem;
constexpr uint8_t kEscape = 27;
constexpr Rect kPurchaseArea{84, 75, 234, 131};


void choose_rate(uint16_t menu, uint8_t current, void (*apply)(uint8_t rate)) {
  present_until_released();
  draw_menu(menu, 1);
  draw_menu_item(menu, current, true);
  const uint32_t r = run_menu(menu);
  // Only results 0..4 set a rate; a cancel or anything else leaves it unchanged.
  if (r <= 4) apply(static_cast<uint8_t>(r));
}

// The rate callbacks are plain function pointers that cannot capture, so the province reaches the
// lambda through this variable, set just before `choose_rate`.
int selected_for_tax = 0;

// Records are `kShipTypeSize` bytes apart; the price is the byte at offset 13.
uint16_t ship_type(int s) { return static_cast<uint16_t>(kShipTypeRecords + kShipTypeSize * s); }
uint8_t ship_price(int s) { return ds_u8(static_cast<uint16_t>(ship_type(s) + 13)); }

// The first item of the quantity menu whose hotkey is the key (letters
// upper-cased); Escape is back.
uint32_t purchase_key_action(int32_t key) {
  if (key == kEscape) return kBack;
  // Letters are upper-cased, so 'b' matches hotkey 'B'.
  if (key >= 'a' && key <= 'z') key -= 'a' - 'A';
  const MenuDescriptor menu(kQuantityMenu);
  for (int i = 0; i < menu.item_count(); ++i)
    if (menu.item(i).hotkey() == key) return static_cast<uint32_t>(i);
  return kNoAction;
}

// One frame of input: the item under a held button (again every 10 ticks while
// it is held), or the item of a key.
uint32_t purchase_action() {
  uint32_t buttons = 0;
  const int32_t key = present_with_cursor(&buttons);
  if (buttons != 0) {
    // A new press acts at once; while held, it acts again only after `kPurchaseRepeatTicks`, and a
    // release clears `repeat_held` so the next press is immediate.
    if (repeat_held == 1 && current_tick() - delay_start_tick < kPurchaseRepeatTicks) return kNoAction;
    repeat_held = 1;
    delay_start_tick = current_tick();
    return menu_hit_test(kQuantityMenu, cursor_x, cursor_y);
  }
  repeat_held = 0;
  if (key == 0) return kNoAction;
  delay_start_tick = current_tick();
  return purchase_key_action(key);
}

void draw_purchase_fields(uint16_t shown, uint16_t money) {
  text_colour = 0;
  fill_clipped(15, 101, 84, 119, 95);
  draw_number_right(shown, 119, 85);
  fill_clipped(kPanelFill, 194, 116, 229, 126);
  // The right-aligned x is 194 plus the number's width, so the money starts at x 194.
  draw_number_right(money, 194 + static_cast<int>(text_width(std::to_string(money))), 116);
}

void run_ship_purchase(int slot, int s, const uint16_t entry[3]) {
  save_screen_rect(kPurchaseArea);
  MenuDescriptor quantity(kQuantityMenu);
  // Drawn with two items, then set back to four, so only the first two are painted while hit tests
  // and hotkeys see all four.
  quantity.set_item_count(2);
  draw_menu(kQuantityMenu, 2);
  quantity.set_item_count(4);
  draw_bank_frame(init_sprites, 12, 90, 81);
  draw_bank_frame(init_sprites, 13, 90, 91);
  text_colour = 0;
  draw_text(ds_text(ship_type(s)), 124, 85);
  draw_text(ds_text(kShipPriceText), 190, 85);
  draw_text(std::to_string(ship_price(s)), 214, 85);
  draw_text(ds_text(kShipTreasuryText), 114, 116);

  const Fleet fleet(slot);
  // `count` starts from the fleet's current ships, while `entry[s]` holds the count when the fleet
  // item opened. One less can therefore undo only this visit's purchases. For example, with entry
  // 2 and an accepted purchase of 3, `count` is 5 and can drop back to 2.
  uint16_t count = fleet.ships(s);
  int16_t pending = 0;
  // The treasury is untouched until accept, so Back or a quit discards everything pending.
  uint16_t money = treasury();
  const uint8_t price = ship_price(s);
  draw_purchase_fields(static_cast<uint16_t>(ships_bought[s] + pending), money);
  while (!quit_requested) {
    const uint32_t action = purchase_action();
    if (quit_requested || action == kBack) break;
    if (action == kAccept) {
      ships_bought[s] = static_cast<uint16_t>(ships_bought[s] + pending);
      fleet.set_ships(s, static_cast<uint16_t>(fleet.ships(s) + pending));
      set_treasury(money);
      break;
    }
    // Capped at `kMaxShipsOfAType` per type and by the money left.
    const bool can_buy = count < kMaxShipsOfAType && money >= price;
    if (action == kOneMore && can_buy) {
      ++count;
      ++pending;
      money = static_cast<uint16_t>(money - price);
    } else if (action == kOneLess && count > entry[s]) {
      --count;
      --pending;
      money = static_cast<uint16_t>(money + price);
    } else {
      // No redraw when nothing changed.
      continue;
    }
    draw_purchase_fields(static_cast<uint16_t>(ships_bought[s] + pending), money);
  }
  // The panels are redrawn because the treasury and the counts may have changed.
  restore_screen_rect(kPurchaseArea);
  draw_rank_and_treasury();
  draw_province_panel(ds_u8(kSelectedProvince));
  draw_count_menu(slot);
}

// The player fleet at the port, or a free slot for a new one (3 when none).
int fleet_for_port(uint8_t port, bool& found) {
  // An occupied fleet at the port is preferred; only without one is the first free slot taken.
  for (int k = 0; k < kPlayerFleetCount; ++k)
    if (!Fleet(k).is_free() && Fleet(k).position() == port) {
      found = true;
      return k;
    }
  found = false;
  for (int k = 0; k < kPlayerFleetCount; ++k)
    if (Fleet(k).is_free()) return k;
  return kPlayerFleetCount;
}

uint16_t fleet_refusal(uint8_t port, bool found, int slot) {
  // Positions below `kFirstSeaPosition`, and `kNone`, are not ports.
  if (port < kFirstSeaPosition || port == kNone) return kNoPortText;
  // The fleet limit is read from a table indexed by rank.
  const uint8_t limit = ds_u8(static_cast<uint16_t>(kFleetLimit + rank()));
  if (limit == 0) return kNoFleetsAtRankText;
  // Any occupied fleet in slots 3..5 at the port refuses.
  for (int k = 3; k <= 5; ++k)
    if (!Fleet(k).is_free() && Fleet(k).position() == port) return kEnemyFleetAtPortText;
  if (!found && slot >= kPlayerFleetCount) return kNoFleetSlotText;
  int in_use = 0;
  for (int k = 0; k < kPlayerFleetCount; ++k) in_use += !Fleet(k).is_free();
  // The limit applies only to a new fleet; an existing one can always get more ships.
  if (!found && in_use >= limit) return kFleetLimitText;
  return 0;
}

}  // namespace

uint16_t fleet_item_refusal(int p) {
  bool found = false;
  // The province's neighbour 0 is taken as its port.
  const uint8_t port = neighbour(p, 0);
  const int slot = fleet_for_port(port, found);
  return fleet_refusal(port, found, slot);
}

void choose_province_tax_rate(int p) {
  selected_for_tax = p;
  choose_rate(kTaxRateMenu, Province(p).tax_rate(),
              [](uint8_t r) { Province(selected_for_tax).set_tax_rate(r); });
}

void choose_empire_tax_rate() {
  choose_rate(kEmpireTaxMenu, ds_u8(kEmpireTaxRate), [](uint8_t r) {
    ds_set_u8(kEmpireTaxRate, r);
    // Also overwrites the rate of every province whose status is non-zero.
    for (int p = 0; p < kProvinceCount; ++p)
      if (Province(p).status() != 0) Province(p).set_tax_rate(r);
  });
}

void run_fleet_item(int p) {
  ds_set_u8(kSelectedProvince, static_cast<uint8_t>(p));
  present_until_released();
  const uint8_t port = neighbour(p, 0);
  bool found = false;
  const int slot = fleet_for_port(port, found);
  if (const uint16_t refusal = fleet_refusal(port, found, slot)) {
    show_message_box(ds_text(refusal));
    return;
  }
  const Fleet fleet(slot);
  // A new fleet starts from no ships, whatever its free slot still holds.
  if (!found)
    for (int t = 0; t < 3; ++t) fleet.set_ships(t, 0);
  draw_count_menu(slot);
  const uint16_t entry[3] = {fleet.ships(0), fleet.ships(1), fleet.ships(2)};
  // A new visit starts with nothing bought.
  ships_bought[0] = ships_bought[1] = ships_bought[2] = 0;
  while (!quit_requested) {
    const uint32_t s = run_menu(kFleetMenu);
    clear_menu_strip(kFleetMenu);
    // A cancel, the leave item or a quit ends the loop.
    if (quit_requested || s == kMenuCancelled || s == kLeaveFleetItem) break;
    if (s < kLeaveFleetItem) run_ship_purchase(slot, static_cast<int>(s), entry);
    draw_menu_item(kFleetMenu, static_cast<int32_t>(s), false);
    MenuDescriptor(kFleetMenu).set_frame_flag(0, 0xFF);
    MenuDescriptor(kFleetMenu).set_frame_flag(1, 0xFF);
    draw_menu_frames(kFleetMenu);
  }
  const uint32_t total = fleet.total_ships();
  if (!found) {
    // A new fleet left without ships stays free.
    if (total == 0) return;
    // A new fleet takes status 2, no cargo, home province p and the port as its position.
    fleet.set_status(2);
    fleet.set_cargo(kNone);
    fleet.set_home(static_cast<uint8_t>(p));
    fleet.set_position(port);
  } else if (total > uint32_t{entry[0]} + entry[1] + entry[2]) {
    fleet.set_status(2);
  }
}
