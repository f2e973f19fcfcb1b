/*
 * Fills the six offer slots from the pool and lets the player hire one gladiator with a training
 * grade. A record's offer state moves from free to shown when draw_offers puts it in a slot. It
 * moves to hired when hire_gladiator takes it and its price, and back to free through clear_offers
 * if it is still only shown. A slot can be picked only while is_gladiator holds for its entry;
 * slots without a record get a kFirstStandInRecord entry. The grade menu shows the labels
 * write_grade_labels has just written.
 */
#include "arena/gladiator_hire.h"

#include <algorithm>
#include <string>

#include "arena/gladiator_data.h"
#include "engine/input.h"
#include "engine/menus.h"
#include "engine/message_box.h"
#include "engine/random.h"
#include "world/campaign_state.h"

namespace {

constexpr size_t kPriceTextLimit = 13;
constexpr size_t kGradeLabelLimit = 24;
constexpr int kMenuStyle = 1;

// Looks only at the slots already filled in this draw, 0 to before_slot - 1.
bool offered_elsewhere(int record, int before_slot) {
  return std::find(offer_slots, offer_slots + before_slot, record) != offer_slots + before_slot;
}

}  // namespace

void draw_offers() {
  for (int k = 0; k < kOfferSlotCount; ++k) {
    // Each slot scans every record once in a ring from a random start: from 7 it tries 7, 8, and
    // so on, wrapping to 0, 1. It takes the first free record not already in an earlier slot.
    const int s = random_below(kGladiatorCount);
    // A stand-in entry when the pool has run dry, so that no gladiator is
    // offered twice.
    uint8_t chosen = static_cast<uint8_t>(kFirstStandInRecord + k % kStandInRecordCount);
    for (int i = 0; i < kGladiatorCount; ++i) {
      int r = (s + i) % kGladiatorCount;
      if (gladiator(r).offer_state() == kOfferFree && !offered_elsewhere(r, k)) {
        chosen = static_cast<uint8_t>(r);
        gladiator(r).set_offer_state(kOfferShown);
        break;
      }
    }
    offer_slots[k] = chosen;
  }
}

void clear_offers() {
  for (uint8_t r : offer_slots)
    if (is_gladiator(r) && gladiator(r).offer_state() == kOfferShown) gladiator(r).set_offer_state(kOfferFree);
}

// When the price text has at least three characters, its third becomes the digit '1' + g (grade 2
// gives '3'). It follows the grade's name, the label is cut to 24 characters, and it is stored
// with a zero terminator.
void write_grade_labels(int record) {
  std::string price(ds_string_at(kPriceTextPtr).substr(0, kPriceTextLimit));
  const uint16_t names = gladiator(record).style() == kBerserkerStyle ? kBerserkerGradeNames : kGradeNames;
  MenuDescriptor menu(kGradeMenu);
  for (int g = 0; g < kGradeCount; ++g) {
    if (price.size() >= 3) price[2] = static_cast<char>('1' + g);
    std::string label(ds_string_at(static_cast<uint16_t>(names + 2 * g)));
    label = (label + price).substr(0, kGradeLabelLimit);
    auto at = static_cast<uint16_t>(kGradeLabels + kGradeLabelSize * g);
    ds_write(at, reinterpret_cast<const uint8_t*>(label.data()), label.size());
    ds_set_u8(static_cast<uint16_t>(at + label.size()), 0);
    menu.item(g).set_label(at);
  }
}

// The boxes are 92 pixels square with gaps between them. The point (150, 120) falls in column 1 of
// row 1, which is slot 4; a point in a gap gives -1.
int offer_slot_at(int32_t x, int32_t y) {
  static constexpr int32_t kColumns[3][2] = {{7, 98}, {113, 204}, {219, 310}};
  static constexpr int32_t kRows[2][2] = {{2, 93}, {102, 193}};
  for (int row = 0; row < 2; ++row)
    for (int column = 0; column < 3; ++column)
      if (kColumns[column][0] <= x && x <= kColumns[column][1] && kRows[row][0] <= y && y <= kRows[row][1])
        return 3 * row + column;
  return -1;
}

uint8_t hire_gladiator(uint8_t slots[kOfferSlotCount]) {
  // A key or a click picks the slot under the pointer; one outside every
  // slot that can be hired is ignored and the wait goes on.
  int slot = -1;
  while (slot < 0) {
    uint32_t buttons = 0;
    int32_t key = 0;
    while ((key = present_with_cursor(&buttons)) == 0 && buttons == 0) {
    }
    // Escape (27) or a closed window ends the hire with nothing paid.
    if (key == 27 || quit_requested) return kNoGladiator;
    slot = offer_slot_at(cursor_x, cursor_y);
    if (slot >= 0 && !is_gladiator(slots[slot])) slot = -1;
  }

  const uint8_t r = slots[slot];
  GladiatorRecord g = gladiator(r);
  g.set_offer_state(kOfferHired);
  // The slot shows another entry at once, so the same record cannot be picked twice.
  slots[slot] = static_cast<uint8_t>(kFirstStandInRecord + random_below(kStandInRecordCount));
  present_until_released();

  write_grade_labels(r);
  draw_menu(kGradeMenu, kMenuStyle);
  uint32_t choice = run_menu(kGradeMenu);
  for (;;) {
    if (choice == kMenuCancelled) {
      // Back in the pool; the draw for the stand-in stays made.
      slots[slot] = r;
      g.set_offer_state(kOfferShown);
      return kNoGladiator;
    }
    const uint16_t price = grade_price(choice);
    if (price <= treasury()) {
      g.set_grade(static_cast<uint8_t>(choice));
      set_treasury(static_cast<uint16_t>(treasury() - price));
      return r;
    }
    // A grade that costs too much is unhighlighted, and the menu runs again until a grade is paid
    // for or the menu is cancelled.
    draw_menu_item(kGradeMenu, static_cast<int32_t>(choice), false);
    show_message_box(ds_text(kGradeTooDearText));
    choice = run_menu(kGradeMenu);
  }
}
