// The legion menu on the demo world: the raise and its refusals, the
// reinforcement a treasury affords, upgrades, the move order that ends the
// province screen, and the menu over the screen for a person to look at.
#include "provinces/legions.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "engine/clock.h"
#include "engine/display.h"
#include "engine/ds_image.h"
#include "engine/menus.h"
#include "gamedata/demo/legions.h"
#include "move_fixture.h"
#include "provinces/army_picker.h"
#include "provinces/province_screen.h"
#include "support/demo_world_fixture.h"
#include "support/harness.h"
#include "world/campaign_state.h"
#include "world/strategic_map.h"

namespace {

// Rome and Etruria as the demo map numbers them; most raises, reinforcements and upgrades here
// happen in Etruria.
constexpr int kRome = 0, kEtruria = 13;
constexpr int kFreeSlot = 3;  // the first slot the fixture's three legions leave
// The position where SetUp parks the legions in slots 0 to 2, away from Etruria.
constexpr int kElsewhere = 5;
// The price of type 0 is read from the demo's own price table, so the money rows follow that
// table.
constexpr uint8_t kDemoPrice0 = gamedata::kDemoArmyPrices[0];

// The legion limit is a byte per rank, so this sets only the current rank's entry.
void set_limit(uint8_t n) { ds_set_u8(static_cast<uint16_t>(kLegionLimit + rank()), n); }
void set_price(int type, uint8_t price) { ds_set_u8(static_cast<uint16_t>(kArmyPrice + type), price); }
// Each type has two 16-bit caps, one for each troop kind, which is why the offset steps by two
// bytes per type.
void set_caps(int type, int16_t a, int16_t b) {
  ds_set_i16(static_cast<uint16_t>(kArmyCapA + 2 * type), a);
  ds_set_i16(static_cast<uint16_t>(kArmyCapB + 2 * type), b);
}

// Places a legion without touching its troops; only the type, position, turn state and fleet link
// are written.
void legion_at(int slot, int position, uint8_t type = 0, uint8_t turn_state = 0) {
  const Army a(slot);
  a.set_type(type);
  a.set_position(static_cast<uint8_t>(position));
  a.set_turn_state(turn_state);
  a.set_fleet(kNone);
}

class Legions : public ::testing::Test {
 protected:
  // SetUp frees every army slot and then fills slots 0 to 2 at position 5, so slot 3 is the first
  // free slot. Rank 2, a treasury of 500 and 3000 people in Etruria are the base that each table
  // row changes.
  void SetUp() override {
    testing_support::install_demo_world("legions");
    testing_support::load_panel_banks();
    std::memset(vga_screen, 0, kPageSize);
    army_list_shown = 0;
    for (int k = 0; k < kArmyCount; ++k) Army(k).set_type(kNone);
    for (int k = 0; k < kFreeSlot; ++k) legion_at(k, kElsewhere);
    set_rank(2);
    set_treasury(500);
    Province(kEtruria).set_population(3000);
  }
  void TearDown() override {
    testing_support::release_panel_banks();
    testing_support::release_demo_world();
  }
  // Keys a few ticks apart from now on.
  void keys(std::initializer_list<SDL_Keycode> list) { harness.events.keys_from(current_tick() + 11, list, 6); }
  testing_support::Harness harness;
};

TEST_F(Legions, RefusalsComeInTheirOrder) {
  struct Case {
    const char* what;
    void (*arrange)();
    int kind;
    uint16_t before_kind, of_kind;
  };
  // Each row is checked twice: raise_refusal for what is refused before a kind is chosen, and
  // kind_refusal for the chosen kind, with 0 meaning allowed. With rank 1 and only 10 people, the
  // rank text for type 1 comes before the people check. A population of -5 counts as fewer than
  // 100, not as a large unsigned number.
  const Case cases[] = {
      {"all twelve slots, under a larger limit",
       [] {
         for (int k = 0; k < kLegionCount; ++k) legion_at(k, kElsewhere);
         set_limit(20);
       },
       0, kNoLegionSlotText, 0},
      {"the rank's limit", [] { set_limit(3); }, 0, kLegionLimitText, 0},
      {"type 1 below rank 2, before the people", [] {
         set_rank(1);
         Province(kEtruria).set_population(10);
       },
       1, 0, kKind1RankText},
      {"type 1 at rank 2", [] {}, 1, 0, 0},
      {"type 2 below rank 6", [] { set_rank(5); }, 2, 0, kKind2RankText},
      {"type 2 at rank 6", [] { set_rank(6); }, 2, 0, 0},
      {"99 people", [] { Province(kEtruria).set_population(99); }, 0, 0, kTooFewPeopleText},
      {"100 people", [] { Province(kEtruria).set_population(100); }, 0, 0, 0},
      {"people counted signed", [] { Province(kEtruria).set_population(-5); }, 0, 0, kTooFewPeopleText},
      {"a treasury one short", [] { set_treasury(kDemoPrice0 - 1); }, 0, 0, kLegionNoMoneyText},
      {"the exact price", [] { set_treasury(kDemoPrice0); }, 0, 0, 0},
  };
  for (const Case& c : cases) {
    SetUp();
    c.arrange();
    EXPECT_EQ(raise_refusal(kEtruria), c.before_kind) << c.what;
    EXPECT_EQ(kind_refusal(kEtruria, c.kind), c.of_kind) << c.what;
  }
}

// A legion raised through the kind menu: every field of the slot, the
// recruits, the number and the price.
TEST_F(Legions, RaiseFillsTheFirstFreeSlot) {
  struct Case {
    const char* what;
    int16_t population;
    uint8_t counter;
    int16_t troops_a, troops_b, population_after;
    uint8_t number;
  };
  // With caps 500 and 150, troops_b is filled first: 400 people give 150 and then 250, while 5000
  // people fill both caps and leave 4350. The legion's number is the province's counter plus one,
  // wrapping from 50 to 1, and the counter then holds that number.
  const Case cases[] = {
      {"people for a full legion", 5000, 7, 500, 150, 4350, 8},
      {"fewer people than the caps", 400, 0, 250, 150, 0, 1},
      {"exactly 100 people", 100, 0, 0, 100, 0, 1},
      {"the counter at 50 wraps to 1", 5000, 50, 500, 150, 4350, 1},
      {"the counter at 49 gives 50", 5000, 49, 500, 150, 4350, 50},
  };
  for (const Case& c : cases) {
    SetUp();
    set_caps(0, 500, 150);
    set_price(0, 90);
    const Province p(kEtruria);
    p.set_population(c.population);
    p.set_legion_counter(c.counter);
    p.set_troop_training(33);
    // What the slot's last legion left behind.
    const Army a(kFreeSlot);
    a.set_met_kind1(1);
    a.set_fleet(1);
    a.set_general(kNone);
    const uint8_t old_name[6] = {'X', 'X', 'X', 'X', 'X', 'X'};
    ds_write(a.name_offset(), old_name, sizeof old_name);
    keys({SDLK_l, SDLK_SPACE});  // the Legion kind, then the general's announcement
    raise_legion(kEtruria);
    EXPECT_EQ(a.type(), 0) << c.what;
    EXPECT_EQ(a.troops_a(), c.troops_a) << c.what;
    EXPECT_EQ(a.troops_b(), c.troops_b) << c.what;
    EXPECT_EQ(p.population(), c.population_after) << c.what;
    EXPECT_EQ(a.number(), c.number) << c.what;
    EXPECT_EQ(p.legion_counter(), c.number) << c.what;
    EXPECT_EQ(a.training(), 33);
    EXPECT_EQ(a.position(), kEtruria);
    EXPECT_EQ(a.home_province(), kEtruria);
    EXPECT_EQ(a.turn_state(), kActedThisTurn);
    EXPECT_EQ(a.met_kind1(), 0);
    EXPECT_EQ(a.fleet(), kNone);
    // The name is a space followed by the province's first four letters, closed by a zero at byte
    // 5 over the old name.
    EXPECT_EQ(std::string(ds_text(a.name_offset())), " Etru");
    EXPECT_EQ(ds_u8(static_cast<uint16_t>(a.name_offset() + 5)), 0);
    ASSERT_TRUE(is_general(a.general())) << c.what;
    EXPECT_EQ(General(a.general()).status(), kGeneralCommanding);
    // The price of 90 is paid in full, however many recruits joined.
    EXPECT_EQ(treasury(), 500 - 90) << c.what;
  }
}

TEST_F(Legions, ARefusedKindChangesNothingAndTheMenuAsksAgain) {
  set_treasury(kDemoPrice0 - 1);
  // Legion refused for money, Guard refused for money too, then Back.
  keys({SDLK_l, SDLK_SPACE, SDLK_g, SDLK_SPACE, SDLK_b});
  // Five keys go out 6 ticks apart from 11 ticks on, the last one at 35, which is what the tick
  // check below relies on.
  raise_legion(kEtruria);
  EXPECT_TRUE(Army(kFreeSlot).is_free());
  EXPECT_EQ(treasury(), kDemoPrice0 - 1);
  EXPECT_EQ(Province(kEtruria).population(), 3000);
  EXPECT_EQ(current_tick() > 30, true);  // every key was taken
}

TEST_F(Legions, WithoutAFreeGeneralTheNewLegionHasNone) {
  // Every general already commands, so none is free, and the slot's stale general 7 must neither
  // be taken over nor released.
  for (int g = 0; g < kGeneralCount; ++g) General(g).set_status(kGeneralCommanding);
  Army(kFreeSlot).set_general(7);  // commands another army by now
  keys({SDLK_l});
  raise_legion(kEtruria);
  EXPECT_EQ(Army(kFreeSlot).type(), 0);
  EXPECT_EQ(Army(kFreeSlot).general(), kNone);
  EXPECT_EQ(General(7).status(), kGeneralCommanding);
}

TEST_F(Legions, ReinforcementBuysWhatThePeopleAndTheTreasuryAllow) {
  struct Case {
    const char* what;
    int16_t troops_a, troops_b;
    int16_t population;
    uint16_t money;
    uint8_t training;
    // Expected:
    int16_t troops_a_after, troops_b_after, population_after;
    uint16_t money_after;
    uint8_t training_after, turn_state;
  };
  // Caps 500 + 150, price 100, the province's recruits trained 80.
  const Case cases[] = {
      {"a short treasury buys its share", 0, 0, 10000, 40, 0, 110, 150, 9740, 0, 80, kActedThisTurn},
      {"a quarter of the people at most join the horse", 0, 0, 200, 500, 0, 150, 50, 0, 500 - 30, 80,
       kActedThisTurn},
      {"horse full: foot alone", 100, 150, 1000, 1000, 20, 500, 150, 600, 1000 - 61, 56, kActedThisTurn},
      {"training weighed by the men", 200, 100, 100, 1000, 20, 275, 125, 0, 1000 - 15, 35, kActedThisTurn},
      {"nobody to recruit: no cost, still ready", 100, 50, 0, 1000, 20, 100, 50, 0, 1000, 20, 0},
  };
  // A full legion is 650 men for 100. In the first row, 40 buys 260 of those men: 150 to troops_b
  // first, then 110 to troops_a. In the fourth row, a quarter of 100 people (25) join troops_b and
  // 75 join troops_a. Those 100 men cost 100×100/650, truncated to 15, and training becomes
  // (300×20 + 100×80)/400 = 35.
  for (const Case& c : cases) {
    SetUp();
    set_caps(0, 500, 150);
    set_price(0, 100);
    set_treasury(c.money);
    Province(kEtruria).set_population(c.population);
    Province(kEtruria).set_troop_training(80);
    legion_at(kFreeSlot, kEtruria);
    const Army a(kFreeSlot);
    a.set_troops_a(c.troops_a);
    a.set_troops_b(c.troops_b);
    a.set_training(c.training);
    EXPECT_TRUE(reinforce_army(kFreeSlot, kEtruria)) << c.what;
    EXPECT_EQ(a.troops_a(), c.troops_a_after) << c.what;
    EXPECT_EQ(a.troops_b(), c.troops_b_after) << c.what;
    EXPECT_EQ(Province(kEtruria).population(), c.population_after) << c.what;
    EXPECT_EQ(treasury(), c.money_after) << c.what;
    EXPECT_EQ(a.training(), c.training_after) << c.what;
    // The legion counts as acted when men joined, and stays at 0 when nobody did.
    EXPECT_EQ(a.turn_state(), c.turn_state) << c.what;
  }
}

TEST_F(Legions, AFullLegionIsRefusedAndAReinforcedOneWaitsForTheNextTurn) {
  set_caps(0, 500, 150);
  legion_at(kFreeSlot, kEtruria);
  Army(kFreeSlot).set_troops_a(500);
  Army(kFreeSlot).set_troops_b(150);
  // The space dismisses the refusal message; a full legion costs nothing and stays ready.
  keys({SDLK_SPACE});
  reinforce_legion(kEtruria);
  EXPECT_EQ(treasury(), 500);
  EXPECT_EQ(Army(kFreeSlot).turn_state(), 0);

  Army(kFreeSlot).set_troops_a(300);
  reinforce_legion(kEtruria);  // the one ready legion is taken at once
  EXPECT_EQ(Army(kFreeSlot).troops_a(), 500);
  EXPECT_EQ(Army(kFreeSlot).turn_state(), kActedThisTurn);
  const uint16_t paid = treasury();
  keys({SDLK_SPACE});  // the picker: that legion has acted
  reinforce_legion(kEtruria);
  // The acted legion is refused through the picker, so nothing is paid a second time.
  EXPECT_EQ(treasury(), paid);
}

TEST_F(Legions, UpgradeLimits) {
  struct Case {
    const char* what;
    uint8_t type, rank, turn_state;
    uint16_t money;
    uint16_t refusal;
    uint8_t type_after;
    uint16_t money_after;
  };
  // Prices 100, 160, 240: a step costs 60, then 80.
  const Case cases[] = {
      {"type 0 at rank 1", 0, 1, 0, 500, kKind1RankText, 0, 500},
      {"type 0 at rank 2", 0, 2, 0, 60, 0, 1, 0},
      {"type 0, one short", 0, 2, 0, 59, kLegionNoMoneyText, 0, 59},
      {"type 1 at rank 5", 1, 5, 0, 500, kKind2RankText, 1, 500},
      {"type 1 at rank 6, after it moved", 1, 6, kActedThisTurn, 80, 0, 2, 0},
      {"type 2", 2, 8, 0, 500, kHighestKindText, 2, 500},
  };
  // A rank refusal comes before money, having moved this turn does not block an upgrade, and type
  // 2 is the last kind. A refused upgrade leaves type and treasury as they were.
  for (const Case& c : cases) {
    SetUp();
    for (int k = 0; k < 3; ++k) set_price(k, gamedata::kDemoArmyPrices[k]);
    legion_at(kFreeSlot, kEtruria, c.type, c.turn_state);
    set_rank(c.rank);
    set_treasury(c.money);
    EXPECT_EQ(upgrade_refusal(kFreeSlot), c.refusal) << c.what;
    // The space dismisses that message, refusals included.
    keys({SDLK_SPACE});  // every upgrade ends with a message
    upgrade_legion(kEtruria);
    EXPECT_EQ(Army(kFreeSlot).type(), c.type_after) << c.what;
    EXPECT_EQ(treasury(), c.money_after) << c.what;
  }
  SetUp();
  set_price(0, 200);  // the next kind cheaper: refused, never paid back
  legion_at(kFreeSlot, kEtruria);
  EXPECT_EQ(upgrade_refusal(kFreeSlot), kLegionNoMoneyText);
}

TEST_F(Legions, TheMenuOverTheProvinceScreen) {
  // Two legions stand in Etruria, the one in slot 4 of type 1 and already acted, to fill the menu
  // the saved images show. The limit is raised to every slot so the limit does not refuse.
  legion_at(kFreeSlot, kEtruria);
  Army(kFreeSlot).set_troops_a(2000);
  Army(kFreeSlot).set_troops_b(300);
  Army(kFreeSlot).set_number(4);
  legion_at(kFreeSlot + 1, kEtruria, 1, kActedThisTurn);
  Army(kFreeSlot + 1).set_troops_a(3100);
  Army(kFreeSlot + 1).set_number(5);
  Province(kEtruria).set_status(2);
  set_limit(kLegionCount);
  // The screens are saved at ticks 40 and 70 for a person to look at: the legion menu, then the
  // kind menu that n opens at tick 60.
  harness.events.at(40, [] { testing_support::save_screen_png("legion_menu_demo"); });
  harness.events.at(70, [] { testing_support::save_screen_png("legion_kind_menu_demo"); });
  keys({SDLK_l});
  harness.events.key_at(60, SDLK_n);
  harness.events.key_at(80, SDLK_b);  // the kind menu
  harness.events.key_at(100, SDLK_b);  // the legion menu
  harness.events.key_at(120, SDLK_b);  // the screen
  run_province_screen(kEtruria);
  // Backing out raises nothing and leaves slot 5 free, and map_loaded is 1 once the screen has
  // ended.
  EXPECT_EQ(army_list_shown, 0);
  EXPECT_TRUE(Army(kFreeSlot + 2).is_free());
  EXPECT_EQ(map_loaded, 1);
}

TEST_F(Legions, TheRomeMenuRaisesInRome) {
  Province(kRome).set_population(5000);
  // The keys open the legion menu, choose new, pick the Legion kind and dismiss the general's
  // announcement, then go Back twice to leave the screen.
  keys({SDLK_l, SDLK_n, SDLK_l, SDLK_SPACE, SDLK_b, SDLK_b});
  run_province_screen(kRome);
  EXPECT_EQ(Army(kFreeSlot).position(), kRome);
  // The name comes from Rome's first letters, in the same way as Etruria's raise.
  EXPECT_EQ(std::string(ds_text(Army(kFreeSlot).name_offset())), " Roma");
}

class LegionMove : public move_testing::MoveFixture {
 protected:
  void SetUp() override {
    // The panel banks are loaded after the world and released before it.
    MoveFixture::SetUp();
    testing_support::load_panel_banks();
  }
  void TearDown() override {
    testing_support::release_panel_banks();
    MoveFixture::TearDown();
  }
};

// The move order sends the legion off and ends the province screen.
TEST_F(LegionMove, TheMoveOrderEndsTheProvinceScreen) {
  // The keys open the legion menu and the move order, and the click on Rome at tick 80 picks the
  // target. No Back key is queued, so the screen has to end on its own after the move, and the
  // watchdog check shows it did not stall.
  legion(kFreeSlot, kEtruria, 2000, 300);
  key_at(20, SDLK_l);
  key_at(40, SDLK_m);
  click_at(80, kRome);
  run_province_screen(kEtruria);
  EXPECT_EQ(Army(kFreeSlot).position(), kRome);
  EXPECT_EQ(map_loaded, 1);
  EXPECT_FALSE(harness->events.watchdog_fired());
}

}  // namespace
