/*
 * Runs the legion menu of the province screen and its five items. Raising asks for a kind in a
 * second menu and fills the first free army slot. Reinforcing adds men from the province's people
 * at a share of the full price. Upgrading charges the price difference between two kinds. Moving
 * hands the picked army to the move order, which ends the menu. Each refusal function returns a
 * message offset or 0, and the items show that message instead of acting, so the refusal must be
 * checked before its action runs.
 */
#include "provinces/legions.h"

#include <algorithm>

#include "engine/ds_image.h"
#include "engine/input.h"
#include "engine/menus.h"
#include "engine/message_box.h"
#include "engine/message_text.h"
#include "provinces/army_picker.h"
#include "provinces/move_order.h"
#include "world/campaign_state.h"
#include "world/reports.h"
#include "world/status_panels.h"
#include "world/strategic_map.h"

namespace {

// These are item indices as run_menu returns them; any other value leaves the menu.
enum LegionItem : uint32_t { kRaise, kReinforce, kMove, kUpgrade, kReport };
constexpr int kNameBytes = 6;  // five characters and a NUL

// Tables of three entries read by a type from the records: the image
// accessors wrap, so a stray type reads some byte of the image.
int32_t price_of(int type) { return ds_u8(static_cast<uint16_t>(kArmyPrice + type)); }
// Each entry is the full-strength count of one troop kind for an army type, stored as signed
// 16-bit values two bytes apart.
int32_t cap_a(int type) { return ds_i16(static_cast<uint16_t>(kArmyCapA + 2 * type)); }
int32_t cap_b(int type) { return ds_i16(static_cast<uint16_t>(kArmyCapB + 2 * type)); }

void show_text(uint16_t at) { show_message_box(ds_text(at)); }

// The panels are redrawn after each change to the treasury or the population, so the shown figures
// match the records.
void redraw_panels(int p) {
  draw_rank_and_treasury();
  draw_province_panel(p);
}

void set_frame_flags(uint16_t menu, uint8_t v) {
  MenuDescriptor(menu).set_frame_flag(0, v);
  MenuDescriptor(menu).set_frame_flag(1, v);
}

// The legion menu and the army list as on entry.
void draw_legion_screen(int p) {
  close_pick_list();
  present_until_released();
  draw_menu(kLegionMenu, 1);
  draw_army_picker(p, kLegionListTitle);
}

// After a legion was picked (or none): the list drawn again under the menu's
// markers.
void redraw_after_pick(int p) {
  draw_army_picker(p, kLegionListTitle);
  set_frame_flags(kLegionMenu, 0xFF);
  draw_menu_frames(kLegionMenu);
}

// Copies at most five bytes of the province's name into the six-byte name field. The buffer is
// zero-filled, so the name always ends in a NUL and a longer name is cut.
void name_from_province(const Army& legion, int p) {
  const std::string_view name = ds_string_at(static_cast<uint16_t>(kLegionNames + 2 * p));
  uint8_t bytes[kNameBytes] = {};
  std::copy_n(name.begin(), std::min<size_t>(name.size(), kNameBytes - 1), bytes);
  ds_write(legion.name_offset(), bytes, kNameBytes);
}

// A refusal only shows its message. Without one, a type below the last kind pays the price
// difference and moves up one kind. A higher type changes nothing. The panels are redrawn in every
// case.
void upgrade_army(int a, int p) {
  if (const uint16_t refusal = upgrade_refusal(a)) {
    show_text(refusal);
  } else if (const Army legion(a); legion.type() < kLegionKinds - 1) {
    const int type = legion.type();
    // If type 0 costs 10 and type 1 costs 25, the treasury loses 15; the result is stored as 16
    // bits.
    set_treasury(static_cast<uint16_t>(treasury() - (price_of(type + 1) - price_of(type))));
    legion.set_type(static_cast<uint8_t>(type + 1));
    MessageText message(kUpgradeMessageLimit);
    // The message is the legion's name followed by a text chosen by its former type.
    message.add(ds_text(legion.name_offset())).add(ds_text(type == 0 ? kUpgradedFrom0Text : kUpgradedFrom1Text));
    show_message_box(message.view());
  }
  redraw_panels(p);
}

// Returns true only when an army was picked and its move order ran. A cancelled pick redraws the
// list and keeps the menu open.
bool move_legion(int p) {
  clear_menu_strip(kLegionMenu);
  const uint8_t a = pick_army_in_province(p, false);
  set_frame_flags(kLegionMenu, 0xFF);
  draw_menu_frames(kLegionMenu);
  if (a >= kLegionCount) {
    draw_army_picker(p, kLegionListTitle);
    return false;
  }
  close_pick_list();
  draw_strategic_map();
  draw_move_prompt(a);
  order_army_move(a);
  return true;
}

void show_report(int p) {
  close_pick_list();
  show_army_report();
  draw_army_picker(p, kLegionListTitle);
}

}  // namespace

// army_count is refreshed by collect_armies_at before both tests. Full slots are reported before
// the rank's limit, which is read from a byte table indexed by rank.
uint16_t raise_refusal(int p) {
  collect_armies_at(p);
  if (army_count == kLegionCount) return kNoLegionSlotText;
  if (army_count >= ds_u8(static_cast<uint16_t>(kLegionLimit + rank()))) return kLegionLimitText;
  return 0;
}

// The tests run in order: the rank for kinds 1 and 2, the province's people, then the full price.
// The first test that fails names the message.
uint16_t kind_refusal(int p, int kind) {
  if (kind == 1 && rank() < 2) return kKind1RankText;
  if (kind == 2 && rank() < 6) return kKind2RankText;
  if (Province(p).population() < kFewestPeopleToRaise) return kTooFewPeopleText;
  if (treasury() < price_of(kind)) return kLegionNoMoneyText;
  return 0;
}

// Returns kNoArmy when no slot is free; a caller must have checked kind_refusal, since nothing
// here tests money or rank.
uint8_t raise_in_slot(int p, int kind) {
  int slot = 0;
  while (slot < kLegionCount && !Army(slot).is_free()) ++slot;
  if (slot == kLegionCount) return kNoArmy;
  const Province province(p);
  const Army legion(slot);
  const int32_t pop = province.population(), a = cap_a(kind), b = cap_b(kind);
  int32_t troops_a = a, troops_b = b;
  // A province short of full strength fills troop kind b first and gives kind a the rest. With
  // caps a=300, b=200 and 350 people, b gets 200 and a gets 150. With 120 people, b gets 120 and a
  // gets 0.
  if (pop < a + b) {
    troops_b = std::min(b, pop);
    troops_a = std::max(pop - b, 0);
  }
  legion.set_type(static_cast<uint8_t>(kind));
  legion.set_troops_a(static_cast<int16_t>(troops_a));
  legion.set_troops_b(static_cast<int16_t>(troops_b));
  legion.set_training(province.troop_training());
  legion.set_position(static_cast<uint8_t>(p));
  legion.set_home_province(static_cast<uint8_t>(p));
  legion.set_turn_state(kActedThisTurn);
  legion.set_met_kind1(0);
  legion.set_fleet(kNone);
  name_from_province(legion, p);
  // Numbers count up for each province and wrap from 50 back to 1.
  uint8_t number = static_cast<uint8_t>(province.legion_counter() + 1);
  if (number == kLegionNumberWrap) number = 1;
  province.set_legion_counter(number);
  legion.set_number(number);
  province.set_population(static_cast<int16_t>(pop - (troops_a + troops_b)));
  // A free slot may still name the general of the legion that held it, who
  // may command another army by now: without a free general the new legion
  // has none.
  legion.set_general(kNone);
  appoint_general(slot);
  // The full price is taken after the slot is filled.
  set_treasury(static_cast<uint16_t>(treasury() - price_of(kind)));
  return static_cast<uint8_t>(slot);
}

// A refused kind keeps the kind menu open so another can be chosen. Choosing past the kinds, a
// quit, or one successful raise ends the loop. The legion screen is then redrawn.
void raise_legion(int p) {
  present_until_released();
  if (const uint16_t refusal = raise_refusal(p)) {
    show_text(refusal);
    return;
  }
  draw_menu(kLegionKindMenu, 1);
  for (;;) {
    const uint32_t k = run_menu(kLegionKindMenu);
    if (k >= static_cast<uint32_t>(kLegionKinds)) {
      draw_menu_item(kLegionKindMenu, static_cast<int32_t>(k), false);
      break;
    }
    const int kind = static_cast<int>(k);
    if (const uint16_t refusal = kind_refusal(p, kind)) {
      show_text(refusal);
      if (refusal == kLegionNoMoneyText) redraw_panels(p);
      draw_menu_item(kLegionKindMenu, kind, false);
      if (quit_requested) break;
      continue;
    }
    raise_in_slot(p, kind);
    redraw_panels(p);
    draw_menu_item(kLegionKindMenu, kind, false);
    break;
  }
  draw_legion_screen(p);
}

// Returns false only when both troop kinds are already at their caps.
bool reinforce_army(int a, int p) {
  const Army legion(a);
  const Province province(p);
  const int type = legion.type();
  const int64_t cap_a_men = cap_a(type), cap_b_men = cap_b(type);
  const int64_t ta = legion.troops_a(), tb = legion.troops_b();
  if (cap_a_men == ta && cap_b_men == tb) return false;
  const int64_t price = price_of(type);
  // The population is read as unsigned 16 bits, so the arithmetic below sees no negative count.
  const int64_t pop = static_cast<uint16_t>(province.population());
  const int64_t money = treasury();
  // The price buys a full army, so a short treasury buys its share of the men.
  const int64_t afford = price <= money ? pop : std::min(pop, (cap_a_men + cap_b_men) * money / price);
  // Kind b is filled first, limited to a quarter of the people, and kind a takes what the budget
  // leaves. Take caps a=300, b=200, an army of 100 a and 50 b, 400 people, a price of 50 and a
  // treasury of 20. Then afford=min(400, 500*20/50)=200, add_b=min(100,200,150)=100, and
  // add_a=min(100,200)=100.
  const int64_t add_b = cap_b_men > tb ? std::min({pop / 4, afford, cap_b_men - tb}) : 0;
  const int64_t add_a = cap_a_men > ta ? std::min(afford - add_b, cap_a_men - ta) : 0;
  const int64_t added = add_a + add_b;
  legion.set_troops_b(static_cast<int16_t>(tb + add_b));
  legion.set_troops_a(static_cast<int16_t>(ta + add_a));
  province.set_population(static_cast<int16_t>(pop - added));
  // The new training is the old men's and the recruits' training averaged by their numbers. The
  // guard avoids dividing by zero for an empty army that gains nobody.
  if (ta + tb + added != 0)
    legion.set_training(static_cast<uint8_t>((province.troop_training() * added + legion.training() * (ta + tb)) /
                                             (ta + tb + added)));
  // The charge is the price per man times the men added, rounded down. In the example that is
  // 50*200/500=20, which leaves a treasury of 0.
  if (added != 0 && cap_a_men + cap_b_men != 0)
    set_treasury(static_cast<uint16_t>(money - price * added / (cap_a_men + cap_b_men)));
  // The army counts as having acted only if men joined. The function still returns true when
  // nothing could be added.
  if (added > 0) legion.set_turn_state(kActedThisTurn);
  return true;
}

void reinforce_legion(int p) {
  clear_menu_strip(kLegionMenu);
  const uint8_t a = pick_army_in_province(p, false);
  if (a < kLegionCount) {
    if (reinforce_army(a, p))
      redraw_panels(p);
    else
      show_text(kFullStrengthText);
    close_pick_list();
  }
  redraw_after_pick(p);
}

// The tests run in order: the rank for the next kind, the top kind, then the price difference
// against the treasury. Types above 2 pass with 0, and upgrade_army then leaves them as they are.
uint16_t upgrade_refusal(int a) {
  const int type = Army(a).type();
  if (type == 0 && rank() <= 1) return kKind1RankText;
  if (type == 1 && rank() <= 5) return kKind2RankText;
  if (type == 2) return kHighestKindText;
  if (type > 2) return 0;
  const int32_t cost = price_of(type + 1) - price_of(type);
  // A negative price difference is treated as unaffordable.
  if (cost < 0 || cost > treasury()) return kLegionNoMoneyText;
  return 0;
}

void upgrade_legion(int p) {
  clear_menu_strip(kLegionMenu);
  const uint8_t a = pick_army_in_province(p, true);
  if (a < kLegionCount) {
    upgrade_army(a, p);
    close_pick_list();
  }
  redraw_after_pick(p);
}

// Stores p as the selected province, then runs the menu in a loop and redraws the chosen item
// unselected after each action. Only a carried-out move returns true. Any value past the items
// closes the pick list and returns false.
bool run_legion_menu(int p) {
  ds_set_u8(kSelectedProvince, static_cast<uint8_t>(p));
  present_until_released();
  draw_menu(kLegionMenu, 1);
  draw_army_picker(p, kLegionListTitle);
  for (;;) {
    const uint32_t i = run_menu(kLegionMenu);
    switch (i) {
      case kRaise: raise_legion(p); break;
      case kReinforce: reinforce_legion(p); break;
      case kMove:
        if (move_legion(p)) return true;
        break;
      case kUpgrade: upgrade_legion(p); break;
      case kReport: show_report(p); break;
      default: close_pick_list(); return false;
    }
    draw_menu_item(kLegionMenu, static_cast<int32_t>(i), false);
  }
}
