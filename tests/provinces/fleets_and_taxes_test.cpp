/*
 * Tests the fleet item of the province screen and the tax-rate menus on the demo world: which
 * refusal the fleet item gives and in what order, what a purchase does to the fleet slot and the
 * treasury, how keys and a held mouse button count ships, and how the empire and province tax
 * rates are set. SetUp installs the world, gives province 5 the sea position 30 as the first entry
 * of its neighbour row, empties and frees every fleet slot, and sets rank 4 and a treasury of 100.
 * Table-driven tests call SetUp again for each row to get that state back. Keys are queued on the
 * harness at ticks before the call that reads them runs, and TearDown releases the world.
 */
#include "provinces/fleets_and_taxes.h"

#include <gtest/gtest.h>

#include <cstring>

#include "engine/archive.h"
#include "engine/clock.h"
#include "engine/display.h"
#include "engine/ds_image.h"
#include "engine/input.h"
#include "engine/menus.h"
#include "engine/sprites.h"
#include "support/demo_world_fixture.h"
#include "support/harness.h"
#include "world/campaign_state.h"

namespace {

// This is the province whose fleet item every test opens, and kPort is the sea SetUp writes into
// the first slot of its neighbour row; the refusal rows overwrite that same byte.
constexpr int kProvince = 5;
constexpr uint8_t kPort = 30;

class FleetsAndTaxes : public ::testing::Test {
 protected:
  void SetUp() override {
    testing_support::install_demo_world("fleets_and_taxes");
    std::memset(vga_screen, 2, kPageSize);
    ds_set_u8(static_cast<uint16_t>(kNeighbours + kNeighbourSlots * kProvince), kPort);
    // Every fleet slot starts unused and empty, so a purchase lands in slot 0.
    for (int k = 0; k < kFleetCount; ++k) {
      Fleet(k).set_status(kNone);
      for (int t = 0; t < 3; ++t) Fleet(k).set_ships(t, 0);
    }
    set_rank(4);
    set_treasury(100);
  }
  void TearDown() override { testing_support::release_demo_world(); }

  // Puts the slot in use (status 0) at the position, holding `ships` ships of type 0 and none of
  // the other two types.
  static void fleet_at(int slot, uint8_t position, uint16_t ships = 1) {
    Fleet f(slot);
    f.set_status(0);
    f.set_position(position);
    for (int t = 0; t < 3; ++t) f.set_ships(t, t == 0 ? ships : 0);
  }
  // The fleet limit is a byte table indexed by rank, so this changes only the entry for the
  // current rank, which is 4 after SetUp.
  static void limit(uint8_t n) { ds_set_u8(static_cast<uint16_t>(kFleetLimit + rank()), n); }

  testing_support::Harness harness;
};

TEST_F(FleetsAndTaxes, RefusalsComeInTheirOrder) {
  struct Case {
    const char* what;
    void (*arrange)();
    uint16_t message;
  };
  // Rows run from the earliest check to the latest, and each arranges only its own condition on
  // the fresh SetUp state, so the expected text shows which check wins; 0 means the item opens.
  // The rows treat slots 0 to 2 as the player's and slot 4 as an enemy's.
  const Case cases[] = {
      {"no sea as first neighbour",
       [] { ds_set_u8(static_cast<uint16_t>(kNeighbours + kNeighbourSlots * kProvince), kNone); }, kNoPortText},
      {"a province as first neighbour",
       [] { ds_set_u8(static_cast<uint16_t>(kNeighbours + kNeighbourSlots * kProvince), 3); }, kNoPortText},
      {"no fleets at this rank, even to enlarge", [] { fleet_at(0, kPort); limit(0); }, kNoFleetsAtRankText},
      {"an enemy fleet in the harbour", [] { fleet_at(4, kPort); }, kEnemyFleetAtPortText},
      {"every player slot in use elsewhere", [] { fleet_at(0, 31); fleet_at(1, 32); fleet_at(2, 33); },
       kNoFleetSlotText},
      {"at the limit, a new fleet", [] { fleet_at(0, 31); fleet_at(1, 32); limit(2); }, kFleetLimitText},
      {"at the limit, the fleet in the harbour grows", [] { fleet_at(0, kPort); fleet_at(1, 32); limit(2); }, 0},
      {"a first fleet", [] {}, 0},
  };
  for (const Case& c : cases) {
    // Rows change shared world state, so it is reset before each one.
    SetUp();
    c.arrange();
    EXPECT_EQ(fleet_item_refusal(kProvince), c.message) << c.what;
  }
}

// Keys for the purchase box: '+' one more, '-' one less, 'B' buy, 'K' back.
class Purchase : public FleetsAndTaxes {
 protected:
  // Opens the fleet item, picks ship type 0, types the keys a few ticks apart,
  // and leaves with the menu's Done.
  void buy(const std::string& keys, uint32_t start = 5) {
    uint32_t t = start;
    harness.events.key_at(t, SDLK_l);  // the fleet menu's first type
    // 'B' and 'K' become the lowercase keycodes of Buy and Back, while '+' and '-' go through as
    // their own character codes.
    for (char k : keys) harness.events.key_at(t += 3, static_cast<SDL_Keycode>(k == 'B' ? 'b' : k == 'K' ? 'k' : k));
    harness.events.key_at(t += 3, SDLK_d);
    run_fleet_item(kProvince);
  }
};

TEST_F(Purchase, ANewFleetComesIntoUseAtThePortWithTheShipsAccepted) {
  buy("+B");
  const Fleet f(0);
  EXPECT_EQ(f.status(), 2);
  EXPECT_EQ(f.position(), kPort);
  EXPECT_EQ(f.home(), kProvince);
  EXPECT_EQ(f.cargo(), kNone);
  EXPECT_EQ(f.ships(0), 1);
  // One type-0 ship at 20 from a treasury of 100 leaves 80, and ships_bought[0] counts that ship.
  EXPECT_EQ(treasury(), 100 - 20);
  EXPECT_EQ(ships_bought[0], 1);
}

// "One more" is the key that types '+' on a US layout, Shift+=, or the
// keypad's +; the keypad's - is "one less".
TEST_F(Purchase, PlusAndMinusAreTheKeysThatTypeThem) {
  harness.events.key_at(5, SDLK_l);
  // Shift+= and two keypad pluses make three, and the keypad minus takes one back: two ships, 40
  // paid.
  harness.events.key_at(8, SDLK_EQUALS, KMOD_LSHIFT);
  harness.events.key_at(11, SDLK_KP_PLUS);
  harness.events.key_at(14, SDLK_KP_PLUS);
  harness.events.key_at(17, SDLK_KP_MINUS);
  harness.events.key_at(20, SDLK_b);
  harness.events.key_at(23, SDLK_d);
  run_fleet_item(kProvince);
  EXPECT_EQ(Fleet(0).ships(0), 2);
  EXPECT_EQ(treasury(), 100 - 2 * 20);
}

// Each ship type is chosen by the first letter of its label: Medium and Heavy
// here, each bought with one more and Buy.
TEST_F(Purchase, TheFleetMenuTakesTheInitialOfEachShipType) {
  // No key picks type 0 here, so its count stays 0 while Medium and Heavy get one each.
  const SDL_Keycode keys[] = {SDLK_m, SDLK_KP_PLUS, SDLK_b, SDLK_h, SDLK_KP_PLUS, SDLK_b, SDLK_d};
  uint32_t t = 5;
  for (SDL_Keycode k : keys) harness.events.key_at(t += 3, k);
  run_fleet_item(kProvince);
  EXPECT_FALSE(harness.events.watchdog_fired());
  EXPECT_EQ(Fleet(0).ships(0), 0);
  EXPECT_EQ(Fleet(0).ships(1), 1);
  EXPECT_EQ(Fleet(0).ships(2), 1);
}

TEST_F(Purchase, NothingAcceptedLeavesTheSlotFree) {
  buy("++K");
  EXPECT_TRUE(Fleet(0).is_free());
  EXPECT_EQ(treasury(), 100);
}

// A fleet lost at sea frees its slot; what the slot still holds is no fleet,
// and a new one there starts from no ships and costs its full price.
TEST_F(Purchase, ANewFleetStartsFromNoShipsWhateverItsFreeSlotHolds) {
  auto slot_holding_ships = [] {
    for (int t = 0; t < 3; ++t) Fleet(0).set_ships(t, static_cast<uint16_t>(t == 0 ? 7 : 2));
  };
  slot_holding_ships();
  // Backing out of a free slot still clears the ship counts it held, and charges nothing.
  buy("K");
  EXPECT_TRUE(Fleet(0).is_free());
  EXPECT_EQ(Fleet(0).total_ships(), 0u);
  EXPECT_EQ(treasury(), 100);

  SetUp();
  slot_holding_ships();
  // The clock has moved past the first purchase, so the second one's keys start from the current
  // tick.
  buy("+B", current_tick() + 5);
  EXPECT_EQ(Fleet(0).status(), 2);
  EXPECT_EQ(Fleet(0).ships(0), 1);
  EXPECT_EQ(Fleet(0).ships(1), 0);
  EXPECT_EQ(Fleet(0).ships(2), 0);
  EXPECT_EQ(treasury(), 100 - 20);
}

TEST_F(Purchase, OneLessNeverGoesBelowTheEntryCount) {
  // A harbour fleet enters the box with 4 ships, so one less stops at 4, and Buy with nothing
  // added charges nothing.
  fleet_at(0, kPort, 4);
  buy("+++----B");
  EXPECT_EQ(Fleet(0).ships(0), 4);
  EXPECT_EQ(treasury(), 100);
  EXPECT_EQ(Fleet(0).status(), 0);  // not enlarged
}

TEST_F(Purchase, NoShipBeyondTheTreasury) {
  set_treasury(50);
  buy("+++B");  // two ships of 20 fit, the third does not
  EXPECT_EQ(Fleet(0).ships(0), 2);
  EXPECT_EQ(treasury(), 10);
}

TEST_F(Purchase, AHeldButtonActsAtOnceThenEvery10Ticks) {
  const MenuDescriptor quantity(kQuantityMenu);
  const Rect more = quantity.item(2).rect();
  // Aims one pixel inside item 2 of the quantity menu, whose rectangle is relative to the menu's
  // origin; rows are scaled by 240/200 from page rows to window rows.
  const int x = quantity.x0() + more.x0 + 1, y = quantity.y0() + more.y0 + 1;
  harness.events.key_at(5, SDLK_l);
  harness.events.mouse_move_at(6, x, y * 240 / 200);
  // Pressed at tick 8 and held until 33, the button acts at ticks 8, 18 and 28.
  harness.events.mouse_button_at(8, SDL_BUTTON_LEFT, true, x, y * 240 / 200);
  harness.events.mouse_button_at(33, SDL_BUTTON_LEFT, false, x, y * 240 / 200);  // held 25 ticks: 3 actions
  harness.events.key_at(40, SDLK_b);
  harness.events.key_at(45, SDLK_d);
  run_fleet_item(kProvince);
  EXPECT_EQ(Fleet(0).ships(0), 3);
}

TEST_F(FleetsAndTaxes, EmpireTaxSetsEveryRomanProvince) {
  // Province 2 is given status 0 and rate 1, so the empire rate must pass it by while every
  // province with a nonzero status takes 3; Rome, province 0, is then checked for 3 on its own.
  Province(2).set_status(0);
  Province(2).set_tax_rate(1);
  harness.events.key_at(5, SDLK_3);
  choose_empire_tax_rate();
  EXPECT_EQ(ds_u8(kEmpireTaxRate), 3);
  for (int p = 0; p < kProvinceCount; ++p)
    EXPECT_EQ(Province(p).tax_rate(), Province(p).status() ? 3 : (p == 2 ? 1 : Province(p).tax_rate())) << p;
  EXPECT_EQ(Province(0).tax_rate(), 3);
}

TEST_F(FleetsAndTaxes, ProvinceTaxRateAndEscape) {
  harness.events.key_at(5, SDLK_4);
  choose_province_tax_rate(1);
  EXPECT_EQ(Province(1).tax_rate(), 4);
  // Escape at tick 20 leaves the menu without a choice, so the rate of 4 from the first call
  // stays.
  harness.events.key_at(20, SDLK_ESCAPE);
  choose_province_tax_rate(1);
  EXPECT_EQ(Province(1).tax_rate(), 4);
  testing_support::save_screen_png("tax_rate_menu_demo");
}

}  // namespace
