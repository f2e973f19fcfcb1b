// The fleet order on the demo map: the fleet picker, the prompt with its
// destination markers, the clicks that give the order up or are ignored, and
// the sailing: hordes and enemy fleets fought in order, the legion aboard
// carried, a sunk fleet going no further.
#include "campaign/fleet_orders.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <deque>
#include <memory>
#include <string>
#include <vector>

#include "battles/naval_battle.h"
#include "campaign/campaign_loop.h"
#include "engine/boxes.h"
#include "engine/clock.h"
#include "engine/display.h"
#include "engine/fonts.h"
#include "engine/input.h"
#include "engine/message_box.h"
#include "engine/random.h"
#include "engine/sprites.h"
#include "provinces/army_picker.h"
#include "provinces/horde_report.h"
#include "support/demo_world_fixture.h"
#include "support/harness.h"
#include "support/map_points.h"
#include "world/campaign_state.h"
#include "world/horde_fleet.h"
#include "world/strategic_map.h"

namespace {

constexpr int kRome = 0, kSardinia = 18;
constexpr int kMareLigusticum = 29, kMareTyrrhenum = 30, kMareAfricum = 31;
constexpr int kMareHadriaticum = 32, kMareIonium = 33;
constexpr int kLegionAboard = 2;  // legion III in fleet 0

using testing_support::is_neighbour;

// What the order called, in order: a notice for a horde, or a battle.
struct Call {
  enum Kind { kNotice, kBattle } kind;
  int a, b;  // notice: horde, position; battle: player fleet, enemy fleet
  bool operator==(const Call&) const = default;
};
Call notice(int horde, int position) { return {Call::kNotice, horde, position}; }
Call battle(int player, int enemy) { return {Call::kBattle, player, enemy}; }

class FleetOrders : public ::testing::Test {
 protected:
  void SetUp() override {
    harness.reset();
    harness = std::make_unique<testing_support::Harness>(3000);
    calls.clear();
    results.clear();
    status_in_battle.clear();
    draws_before_battle.clear();
    built.clear();
    testing_support::install_demo_world(::testing::UnitTest::GetInstance()->current_test_info()->name());
    aspect_correct = 0;
    army_list_shown = 0;
    army_list_bottom = -1;
    for (int h = 0; h < kHordeCount; ++h)
      if (h < 11) Horde(h).set_alive(0);
    fleet_order_callouts.horde_report = [this](int h, int p, uint32_t number, std::string_view name) {
      calls.push_back(notice(h, p));
      EXPECT_EQ(number, 0u);
      EXPECT_EQ(name, ds_string_at(static_cast<uint16_t>(kFleetNames + 2 * fleet_sailing)));
      rng_at_notice = rng_state_a;
    };
    fleet_order_callouts.naval_battle = [this](int f, int e) {
      calls.push_back(battle(f, e));
      status_in_battle.push_back(Fleet(f).status());
      if (e == kHordeFleetSlot) {
        // One draw, the ship type, since the notice.
        draws_before_battle.push_back(rng_state_a == static_cast<uint16_t>(rng_at_notice * 31421 + 6927) ? 1 : 0);
        built.push_back({Fleet(e).total_ships(), Fleet(e).men_per_ship(), Fleet(e).cargo(), Fleet(e).position()});
      }
      uint32_t r = results.empty() ? kNavalResultPlayerGone : results.front();
      if (!results.empty()) results.pop_front();
      if (r & kNavalResultPlayerGone) Fleet(f).set_status(kNone);  // the battle strikes a lost fleet off
      return r;
    };
  }
  void TearDown() override {
    reset_fleet_orders_state();
    testing_support::release_demo_world();
  }

  static void horde_at(int slot, int position, int16_t troops_a = 1000) {
    Horde h(slot);
    h.set_alive(-1);
    h.set_position(static_cast<uint8_t>(position));
    h.set_home(3);
    h.set_troops_a(troops_a);
    h.set_troops_b(0);
    h.set_kind1_troops(0);
  }
  static void fleet_at(int slot, int position, uint8_t status) {
    Fleet f(slot);
    f.set_ships(0, 4);
    f.set_position(static_cast<uint8_t>(position));
    f.set_status(status);
    f.set_cargo(kNone);
  }
  void click_at(uint32_t tick, int position) {
    const testing_support::MapPoint p = testing_support::point_of(position);
    harness->events.mouse_button_at(tick, SDL_BUTTON_LEFT, true, p.x, p.y);
    harness->events.mouse_button_at(tick + 2, SDL_BUTTON_LEFT, false, p.x, p.y);
  }
  void key_at(uint32_t tick, SDL_Keycode key) { harness->events.key_at(tick, key); }
  // The screen at a tick, for the message box shown then.
  void snapshot_at(uint32_t tick, std::vector<uint8_t>& into) {
    harness->events.at(tick, [&into] { into.assign(vga_screen, vga_screen + kPageSize); });
  }
  static int box_bottom(int rows, bool titled) {
    const int h = current_font().height();
    return (titled ? h + 7 : 5) + (rows + 1) * (h + 2) + 7;
  }

  struct Built {
    uint32_t ships;
    uint8_t men_per_ship, cargo, position;
    bool operator==(const Built&) const = default;
  };
  std::unique_ptr<testing_support::Harness> harness;
  std::vector<Call> calls;
  std::deque<uint32_t> results;  // the battles' results in turn; the player's fleet lost when none is left
  std::vector<uint8_t> status_in_battle;
  std::vector<int> draws_before_battle;
  std::vector<Built> built;
  uint16_t rng_at_notice = 0;
  int fleet_sailing = 0;
};

// The message box of a text stood on the screen: its light top edge runs
// exactly over the box that text gets.
bool shows_message(const std::vector<uint8_t>& screen, std::string_view text) {
  if (screen.size() != kPageSize) return false;
  const Rect r = message_box_rect(text);
  for (int x = r.x0; x <= r.x1; ++x)
    if (screen[static_cast<size_t>(r.y0 * kScreenWidth + x)] != 15) return false;
  return screen[static_cast<size_t>((r.y0 + 1) * kScreenWidth + r.x0)] == 8;
}

TEST_F(FleetOrders, TheDemoMapHasTheNeighboursTheseTestsUse) {
  EXPECT_TRUE(is_neighbour(kMareTyrrhenum, kMareAfricum));
  EXPECT_TRUE(is_neighbour(kMareTyrrhenum, kMareLigusticum));
  EXPECT_TRUE(is_neighbour(kMareTyrrhenum, kSardinia));
  EXPECT_TRUE(is_neighbour(kMareTyrrhenum, kRome));
  EXPECT_FALSE(is_neighbour(kMareTyrrhenum, kMareHadriaticum));
  EXPECT_TRUE(is_neighbour(kMareHadriaticum, kMareIonium));
  // The demo's start: fleet 0 with legion III next to enemy fleet 3.
  EXPECT_EQ(Fleet(0).position(), kMareTyrrhenum);
  EXPECT_EQ(Fleet(0).cargo(), kLegionAboard);
  EXPECT_EQ(Fleet(3).position(), kMareAfricum);
  EXPECT_FALSE(Fleet(3).is_free());
}

// The picker, by how many fleets lie at the position and which are ready.
TEST_F(FleetOrders, ThePicker) {
  struct Case {
    const char* what;
    std::vector<uint8_t> statuses;  // fleets 0, 1, 2 at the Mare Tyrrhenum (0xFF: elsewhere or free)
    std::vector<SDL_Keycode> keys;  // typed from tick 10 on, every 10 ticks
    // Expected:
    uint8_t picked;
    int box_rows;  // 0: no box is drawn
    bool titled;
    uint16_t message;  // shown at tick 5 (0: none)
  } cases[] = {
      {"one ready fleet: taken at once", {0, kNone, kNone}, {}, 0, 0, false, 0},
      {"one fleet that has moved", {1, kNone, kNone}, {SDLK_SPACE}, kNoFleet, 1, false, kFleetHasMovedText},
      {"one built this year", {2, kNone, kNone}, {SDLK_SPACE}, kNoFleet, 1, false, kFleetHasMovedText},
      {"two that have moved: no title", {1, kNone, 1}, {SDLK_SPACE}, kNoFleet, 2, false, kNoFleetReadyText},
      {"two, the second ready: chosen", {1, 0, kNone}, {'2'}, 1, 2, true, 0},
      {"three, Escape", {0, 0, 0}, {SDLK_ESCAPE}, kNoFleet, 3, true, 0},
      {"the moved one refused, then the ready one", {0, 1, kNone}, {'2', SDLK_SPACE, '1'}, 0, 2, true, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    SetUp();
    for (int f = 0; f < kPlayerFleetCount; ++f) {
      if (c.statuses[static_cast<size_t>(f)] == kNone)
        fleet_at(f, kMareIonium, 0);
      else
        fleet_at(f, kMareTyrrhenum, c.statuses[static_cast<size_t>(f)]);
    }
    draw_strategic_map();
    const std::vector<uint8_t> map(vga_screen, vga_screen + kPageSize);
    std::vector<uint8_t> at_5, at_15;
    harness->events.mouse_move_at(0, 319, 199);
    snapshot_at(5, at_5);
    snapshot_at(15, at_15);
    if (c.picked == 1) harness->events.at(5, [] { testing_support::save_screen_png("fleet_picker"); });
    for (size_t i = 0; i < c.keys.size(); ++i) key_at(static_cast<uint32_t>(10 + 10 * i), c.keys[i]);
    EXPECT_EQ(pick_fleet_at(kMareTyrrhenum), c.picked);
    EXPECT_EQ(ds_u8(kArmyPickMenuItemCount), c.statuses.size() - std::count(c.statuses.begin(), c.statuses.end(), kNone));
    if (c.box_rows == 0) {
      EXPECT_EQ(current_tick(), 0u);  // nothing drawn, nothing waited for
    } else {
      EXPECT_EQ(army_list_bottom, box_bottom(c.box_rows, c.titled));
      ASSERT_EQ(at_5.size(), kPageSize);
      // The box's fill under the header, and the title's ink above it.
      EXPECT_EQ(at_5[static_cast<size_t>(army_list_bottom - 4) * kScreenWidth + 10], kPanelFill);
      const long title_ink = std::count(at_5.begin() + 3 * kScreenWidth, at_5.begin() + 14 * kScreenWidth, 15);
      EXPECT_EQ(title_ink > 0, c.titled);
      if (c.message) {
        EXPECT_TRUE(shows_message(at_5, ds_text(c.message)));
      }
      if (std::string(c.what).find("refused") != std::string::npos) {
        EXPECT_TRUE(shows_message(at_15, ds_text(kFleetHasMovedText)));
      }
    }
    EXPECT_EQ(army_list_shown, 0);
    EXPECT_TRUE(std::equal(map.begin(), map.end(), vga_screen));  // the rows restored
    EXPECT_FALSE(harness->events.watchdog_fired());
    TearDown();
  }
}

TEST_F(FleetOrders, AClosedWindowInThePickerGivesNoFleet) {
  fleet_at(0, kMareTyrrhenum, 0);
  fleet_at(1, kMareTyrrhenum, 0);
  draw_strategic_map();
  harness->events.close_at(5);
  EXPECT_EQ(pick_fleet_at(kMareTyrrhenum), kNoFleet);
  EXPECT_EQ(army_list_shown, 0);
}

// Clicks at the prompt: where the fleet goes, or that the order ends.
TEST_F(FleetOrders, TheDestination) {
  struct Case {
    const char* what;
    std::vector<int> clicks;  // from tick 5, every 10 ticks; Escape after them
    bool close_window;
    // Expected:
    int position;
    uint8_t status;
    size_t battles;
  } cases[] = {
      {"an empty sea", {kMareLigusticum}, false, kMareLigusticum, 1, 0},
      {"the enemy fleet's sea: one battle, won", {kMareAfricum}, false, kMareAfricum, 1, 1},
      {"a province is ignored", {kSardinia, kRome, kMareLigusticum}, false, kMareLigusticum, 1, 0},
      {"a sea that is no neighbour is ignored", {kMareHadriaticum, kMareLigusticum}, false, kMareLigusticum, 1, 0},
      {"the own position ends the order", {kMareTyrrhenum, kMareLigusticum}, false, kMareTyrrhenum, 0, 0},
      {"Escape ends the order", {}, false, kMareTyrrhenum, 0, 0},
      {"a closed window ends the order", {}, true, kMareTyrrhenum, 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    SetUp();
    results = {kNavalResultEnemyGone};
    uint32_t t = 5;
    for (int p : c.clicks) {
      click_at(t, p);
      t += 10;
    }
    if (c.close_window)
      harness->events.close_at(t);
    else
      key_at(t, SDLK_ESCAPE);
    draw_strategic_map();
    run_fleet_orders(kMareTyrrhenum);
    EXPECT_EQ(Fleet(0).position(), c.position);
    EXPECT_EQ(Army(kLegionAboard).position(), c.position);  // the legion aboard goes with it
    EXPECT_EQ(Fleet(0).status(), c.status);
    EXPECT_EQ(calls.size(), c.battles);
    EXPECT_FALSE(harness->events.watchdog_fired());
    TearDown();
  }
}

// Every horde crossing the destination's sea, in slot order, then every enemy
// fleet there; the fleet arrives only when it won every battle, and a fleet
// that went down goes no further.
TEST_F(FleetOrders, BattlesOnTheWayIn) {
  struct Case {
    const char* what;
    std::deque<uint32_t> results;
    size_t battles;
    bool arrives;
  } cases[] = {
      {"three wins", {2, 2, 2}, 3, true},
      {"both sunk in the first battle: no more", {3}, 1, false},
      {"no decision with the second horde", {2, 4, 2}, 2, false},
      {"the player's fleet lost to the enemy fleet", {2, 2, 1}, 3, false},
      {"both sunk in the last battle: it does not arrive", {2, 2, 3}, 3, false},
      {"a resource failed to load", {0}, 1, false},
  };
  const std::vector<Call> all = {notice(1, kMareAfricum), battle(0, kHordeFleetSlot), notice(4, kMareAfricum),
                                 battle(0, kHordeFleetSlot), battle(0, 3)};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    SetUp();
    horde_at(4, kMareAfricum);
    horde_at(1, kMareAfricum);
    horde_at(7, kMareLigusticum);  // elsewhere
    ASSERT_EQ(Horde(11).position(), kMareAfricum);  // the enemy fleet's crew is no horde to fight
    for (int t = 0; t < 3; ++t) ds_set_u8(static_cast<uint16_t>(kShipCapacity + t), 100);
    results = c.results;
    sail_fleet(0, kMareAfricum);
    // The calls up to the last battle fought.
    size_t n = 0, fought = 0;
    while (n < all.size() && fought < c.battles) fought += all[n++].kind == Call::kBattle;
    EXPECT_EQ(calls, std::vector<Call>(all.begin(), all.begin() + static_cast<long>(n)));
    for (uint8_t s : status_in_battle) EXPECT_EQ(s, 1);  // set out before the first battle
    for (int d : draws_before_battle) EXPECT_EQ(d, 1);
    // 1,000 men in ships of 100: 10 and an eighth, 90 men a ship.
    for (size_t i = 0; i < built.size(); ++i)
      EXPECT_EQ(built[i], (Built{11, 90, static_cast<uint8_t>(i == 0 ? 1 : 4), kMareAfricum}));
    const bool sunk = Fleet(0).is_free();
    EXPECT_EQ(Fleet(0).position(), c.arrives ? kMareAfricum : kMareTyrrhenum);
    EXPECT_EQ(Army(kLegionAboard).position(), c.arrives ? kMareAfricum : kMareTyrrhenum);
    if (!sunk) {
      EXPECT_EQ(Fleet(0).status(), 1);
    }
    TearDown();
  }
}

TEST_F(FleetOrders, AnEmptyFleetArrivesAlone) {
  fleet_at(1, kMareHadriaticum, 0);
  Army(kLegionAboard).set_position(kMareTyrrhenum);
  sail_fleet(1, kMareIonium);
  EXPECT_EQ(Fleet(1).position(), kMareIonium);
  EXPECT_EQ(Army(kLegionAboard).position(), kMareTyrrhenum);
  EXPECT_TRUE(calls.empty());
}

TEST_F(FleetOrders, ThePromptAndTheDestinationMarkers) {
  std::vector<uint8_t> prompt;
  harness->events.mouse_move_at(0, 319, 199);
  snapshot_at(5, prompt);
  harness->events.at(5, [] { testing_support::save_screen_png("fleet_order_prompt"); });
  key_at(10, SDLK_ESCAPE);
  draw_strategic_map();
  const std::vector<uint8_t> map(vga_screen, vga_screen + kPageSize);
  run_fleet_orders(kMareTyrrhenum);
  ASSERT_EQ(prompt.size(), kPageSize);
  // The panel across the top.
  const int h = current_font().height(), g = current_font().line_gap();
  EXPECT_EQ(prompt[static_cast<size_t>(g + 2 * h + 12) * kScreenWidth + 100], 0);  // its dark lower edge
  EXPECT_EQ(prompt[static_cast<size_t>(h + g + 2) * kScreenWidth + 200], kPanelFill);
  // A marker on every neighbouring sea and on nothing else.
  ASSERT_GT(init_sprites.frame_count(), kIconDestination);
  const SpriteFrame& marker = init_sprites.frames[kIconDestination];
  auto inside_marker = [&marker](int p) {  // a pixel of the marker's fill
    const int x = ds_i16(static_cast<uint16_t>(kMapAnchors + 4 * p)) - marker.hot_x + 2;
    const int y = ds_i16(static_cast<uint16_t>(kMapAnchors + 4 * p + 2)) - marker.hot_y + 2;
    return static_cast<size_t>(y * kScreenWidth + x);
  };
  const uint8_t ink = prompt[inside_marker(kMareAfricum)];
  for (int p = 0; p < kMapPositions; ++p) {
    const size_t at = inside_marker(p);
    const bool marked = prompt[at] == ink && map[at] != ink;
    EXPECT_EQ(marked, p >= kFirstSeaPosition && is_neighbour(kMareTyrrhenum, p)) << p;
  }
  EXPECT_TRUE(std::equal(map.begin(), map.end(), vga_screen));  // the map redrawn as it was
}

// The order as the map gives it: a left click on the player's fleet, then on
// the enemy fleet next to it; the battle won, the fleet lies there.
TEST_F(FleetOrders, FromTheMap) {
  results = {kNavalResultEnemyGone};
  click_at(5, kMareTyrrhenum);
  click_at(20, kMareAfricum);
  harness->events.close_at(40);
  run_campaign();
  EXPECT_EQ(calls, (std::vector<Call>{battle(0, 3)}));
  EXPECT_EQ(Fleet(0).position(), kMareAfricum);
  EXPECT_EQ(Army(kLegionAboard).position(), kMareAfricum);
  EXPECT_FALSE(harness->events.watchdog_fired());
}

// The game's own notice and battle: the horde is announced, its fleet built,
// and turning the battle down at the flagship menu leaves the fleet where it
// was, having moved.
TEST_F(FleetOrders, WithTheGamesOwnNoticeAndBattle) {
  reset_fleet_orders_state();
  horde_at(2, kMareLigusticum);
  std::vector<uint8_t> during_notice;
  click_at(5, kMareLigusticum);
  harness->events.mouse_move_at(10, 319, 199);  // the cursor off the notice
  snapshot_at(15, during_notice);
  harness->events.at(15, [] { testing_support::save_screen_png("fleet_order_horde_notice"); });
  key_at(20, SDLK_SPACE);    // the notice
  key_at(40, SDLK_ESCAPE);   // the flagship menu
  key_at(80, SDLK_ESCAPE);   // the order, had it gone on waiting
  draw_strategic_map();
  run_fleet_orders(kMareTyrrhenum);
  EXPECT_TRUE(shows_message(during_notice, horde_report_text(2, kMareLigusticum, 0, "Misenum")));
  EXPECT_EQ(Fleet(kHordeFleetSlot).cargo(), 2);
  EXPECT_EQ(Fleet(kHordeFleetSlot).position(), kMareLigusticum);
  EXPECT_EQ(Fleet(0).position(), kMareTyrrhenum);
  EXPECT_EQ(Fleet(0).status(), 1);
  EXPECT_FALSE(Horde(2).is_empty());
  EXPECT_LT(current_tick(), 80u);
  EXPECT_FALSE(harness->events.watchdog_fired());
}

}  // namespace
