// The move order on the demo map: entering provinces (hordes, talks,
// prestige), boarding and landing, and the clicks that are ignored.
#include "provinces/move_order.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/boxes.h"
#include "engine/clock.h"
#include "engine/fonts.h"
#include "engine/input.h"
#include "engine/random.h"
#include "gamedata/demo/move_order.h"
#include "move_fixture.h"
#include "provinces/horde_report.h"
#include "provinces/talks_tables.h"
#include "world/strategic_map.h"

namespace {

using move_testing::MoveFixture;

constexpr int kRome = 0, kBelgica = 2, kGallia = 4, kRaetia = 5, kNoricum = 6, kCisalpina = 12, kEtruria = 13;
constexpr int kSicilia = 19;
constexpr int kMareTyrrhenum = 30, kMareHadriaticum = 32;

using testing_support::is_neighbour;

class MoveOrder : public MoveFixture {};

TEST_F(MoveOrder, TheDemoMapHasTheNeighboursTheseTestsUse) {
  EXPECT_TRUE(is_neighbour(kRome, kEtruria));
  EXPECT_TRUE(is_neighbour(kCisalpina, kGallia));
  EXPECT_TRUE(is_neighbour(kCisalpina, kNoricum));
  EXPECT_TRUE(is_neighbour(kGallia, kBelgica));
  EXPECT_TRUE(is_neighbour(kMareTyrrhenum, kSicilia));
  EXPECT_TRUE(is_neighbour(kEtruria, kMareHadriaticum));
  EXPECT_FALSE(is_neighbour(kRome, kGallia));
}

// Entering a province: the hordes there, the talks when it is not Roman, the
// prestige of a win and the move in.
TEST_F(MoveOrder, EnteringAProvince) {
  struct Case {
    const char* what;
    int from, to;
    std::vector<int> horde_slots;  // hordes standing in the target
    std::deque<bool> outcomes;
    bool destroy_on_loss;
    bool talks_result;
    int16_t prestige_before;
    // Expected:
    size_t battles, notices, talks;
    bool moved;
    int16_t prestige_after;
  } cases[] = {
      {"Roman, no horde", kRome, kEtruria, {}, {}, false, false, 10, 0, 0, 0, true, 10},
      {"Roman, two hordes, both won", kRome, kEtruria, {4, 1}, {true, true}, false, false, 10, 2, 2, 0, true, 10},
      {"two hordes, the first lost: both fought", kRome, kEtruria, {1, 4}, {false, true}, false, false, 10, 2, 2, 0,
       false, 10},
      {"the first battle destroys the legion", kRome, kEtruria, {1, 4}, {false}, true, false, 10, 1, 1, 0, false, 10},
      {"not Roman, talks won: 15", kCisalpina, kGallia, {}, {}, false, true, 10, 0, 0, 1, true, 25},
      {"not Roman, talks failed", kCisalpina, kGallia, {}, {}, false, false, 10, 0, 0, 1, false, 10},
      {"not Roman, a horde lost: no talks", kCisalpina, kGallia, {0}, {false}, false, true, 10, 1, 1, 0, false, 10},
      {"province 2 gives 30", kGallia, kBelgica, {}, {}, false, true, 10, 0, 0, 1, true, 40},
      {"another gives 5, capped at 256", kCisalpina, kNoricum, {}, {}, false, true, 254, 0, 0, 1, true, 256},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    SetUp();
    Province(kGallia).set_status(c.from == kGallia ? 1 : 0);
    legion(4, c.from, 2000, 300);
    for (int h : c.horde_slots) horde(h, c.to);
    outcomes = c.outcomes;
    destroy_on_loss = c.destroy_on_loss;
    talks_result = c.talks_result;
    set_prestige(c.prestige_before);
    for (uint32_t t = 20; t < 100; t += 20) key_at(t, SDLK_SPACE);  // each notice takes one key
    draw_strategic_map();
    click_at(5, c.to);
    order_army_move(4);
    EXPECT_EQ(battles.size(), c.battles);
    std::vector<int> slot_order = c.horde_slots;  // fought in slot order
    std::sort(slot_order.begin(), slot_order.end());
    for (size_t i = 0; i < battles.size() && i < slot_order.size(); ++i)
      EXPECT_EQ(battles[i], (Battle{c.to, 4, slot_order[i]}));
    EXPECT_EQ(talks.size(), c.talks);
    if (!c.destroy_on_loss) {
      EXPECT_EQ(Army(4).position(), c.moved ? c.to : c.from);
      EXPECT_EQ(Army(4).turn_state(), 1);
    }
    EXPECT_EQ(prestige(), c.prestige_after);
    EXPECT_GE(current_tick(), 20 * c.notices);
    EXPECT_LT(current_tick(), 20 * (c.notices + 1));
    TearDown();
  }
}

TEST(BoardingSplit, WhoBoardsAndWhoStays) {
  struct Case {
    uint16_t a, b;
    uint32_t room;
    uint32_t aboard_a, aboard_b, stay;
  } cases[] = {
      {1000, 100, 2000, 1000, 100, 0},     // everyone fits
      {1000, 100, 1000, 600, 100, 400},    // troops_a fill what troops_b leave
      {500, 2600, 10000, 0, 2500, 600},    // 10,400 places: 100 of troops_b and all of troops_a stay
      {700, 100, 400, 0, 100, 700},        // troops_b take the room exactly
      {700, 100, 0, 0, 0, 800},            // a fleet without ships
      {30000, 30000, 10000, 0, 2500, 57500},  // the sum is taken wide
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.a << " + " << c.b << " into " << c.room);
    BoardingSplit s = split_for_boarding(c.a, c.b, c.room);
    EXPECT_EQ(s.troops_a, c.aboard_a);
    EXPECT_EQ(s.troops_b, c.aboard_b);
    EXPECT_EQ(s.stay, c.stay);
  }
}

TEST_F(MoveOrder, FleetRoomIsCappedAt10000) {
  Fleet f(1);
  for (int t = 0; t < 3; ++t) f.set_ships(t, 0);
  f.set_ships(2, 60);  // 60 heavy ships of 200 places
  EXPECT_EQ(fleet_room(1), kMaxFleetRoom);
  f.set_ships(0, 1);
  f.set_ships(2, 0);
  EXPECT_EQ(fleet_room(1), ds_u8(kShipCapacity));
}

// Boarding the empty fleet 1 in the Mare Hadriaticum from Etruria.
TEST_F(MoveOrder, BoardingAnEmptyFleetFromTheCoast) {
  struct Case {
    const char* what;
    uint16_t ships[3];
    int16_t troops_a, troops_b;
    SDL_Keycode answer;  // 0: no question is asked
    bool boards;
    int16_t aboard_a, aboard_b;
    int16_t population_added;
    uint8_t men_per_ship;
  } cases[] = {
      {"everyone fits: no question", {10, 0, 10}, 1000, 200, 0, true, 1000, 200, 0, 90},
      {"some stay, yes", {4, 0, 1}, 2400, 300, 'y', true, 0, 110, 500, 88},
      {"some stay, no: nothing changes", {4, 0, 1}, 2400, 300, 'n', false, 2400, 300, 0, 0},
      {"no ships: all stay, men_per_ship kept", {0, 0, 0}, 300, 50, 'y', true, 0, 0, 350, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    SetUp();
    legion(5, kEtruria, c.troops_a, c.troops_b);
    Fleet fleet(1);
    for (int t = 0; t < 3; ++t) fleet.set_ships(t, c.ships[t]);
    fleet.set_men_per_ship(0);
    ASSERT_EQ(fleet.position(), kMareHadriaticum);
    ASSERT_EQ(fleet.cargo(), kNone);
    Province etruria(kEtruria);
    etruria.set_population_max(static_cast<int16_t>(etruria.population() + 500));
    const int16_t population = etruria.population();
    draw_strategic_map();
    click_at(5, kMareHadriaticum);
    if (c.answer) key_at(15, c.answer);
    key_at(30, SDLK_ESCAPE);  // ends an order still waiting
    order_army_move(5);
    Army army(5);
    EXPECT_EQ(army.troops_a(), c.aboard_a);
    EXPECT_EQ(army.troops_b(), c.aboard_b);
    EXPECT_EQ(etruria.population(), population + c.population_added);
    EXPECT_EQ(fleet.men_per_ship(), c.men_per_ship);
    EXPECT_EQ(army.position(), c.boards ? kMareHadriaticum : kEtruria);
    EXPECT_EQ(army.fleet(), c.boards ? 1 : kNone);
    EXPECT_EQ(fleet.cargo(), c.boards ? 5 : kNone);
    EXPECT_EQ(army.turn_state(), c.boards ? 1 : 0);
    TearDown();
  }
}

TEST_F(MoveOrder, AFleetThatCarriesALegionOrIsFreeIsNotOffered) {
  for (bool carrying : {true, false}) {
    SetUp();
    legion(5, kEtruria, 100, 10);
    Fleet(1).set_cargo(carrying ? 7 : kNone);
    if (!carrying) Fleet(1).set_status(kNone);
    draw_strategic_map();
    click_at(5, kMareHadriaticum);  // ignored: nothing to board there
    key_at(20, SDLK_ESCAPE);
    order_army_move(5);
    EXPECT_EQ(Army(5).position(), kEtruria);
    EXPECT_EQ(Army(5).turn_state(), 0);
    EXPECT_GE(current_tick(), 20u);
    TearDown();
  }
}

// Landing from the sea empties the fleet, also when its link is damaged.
TEST_F(MoveOrder, LandingFromTheSea) {
  for (uint8_t link : {uint8_t{0}, kNone}) {
    SCOPED_TRACE(static_cast<int>(link));
    SetUp();
    legion(2, kMareTyrrhenum, 1800, 600, link);
    Fleet(0).set_cargo(2);
    Fleet(1).set_cargo(kNone);
    talks_result = true;
    draw_strategic_map();
    click_at(5, kSicilia);
    order_army_move(2);
    EXPECT_EQ(Army(2).position(), kSicilia);
    EXPECT_EQ(Army(2).fleet(), kNone);
    EXPECT_EQ(Fleet(0).cargo(), link == 0 ? kNone : 2);
    EXPECT_EQ(Fleet(1).cargo(), kNone);
    TearDown();
  }
}

// Clicks that match no move leave the order waiting; Escape, the legion's
// own position and a closed window end it without a change.
TEST_F(MoveOrder, IgnoredClicksAndTheWaysOut) {
  struct Case {
    const char* what;
    int first_click;  // -1: none
    bool second_escape, own_position, close;
    bool waited;  // still waiting at tick 20
  } cases[] = {
      {"a province that is no neighbour", kGallia, true, false, false, true},
      {"an empty sea without a fleet", 29, true, false, false, true},
      {"a key other than Escape", -1, true, false, false, true},
      {"the legion's own position", kRome, false, true, false, false},
      {"a closed window", -1, false, false, true, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    SetUp();
    legion(0, kRome, 1000, 100);
    draw_strategic_map();
    if (c.first_click >= 0) click_at(5, c.first_click);
    if (c.first_click < 0 && !c.close) key_at(5, 'x');
    if (c.second_escape) key_at(20, SDLK_ESCAPE);
    if (c.close) harness->events.close_at(8);
    order_army_move(0);
    EXPECT_EQ(Army(0).position(), kRome);
    EXPECT_EQ(Army(0).turn_state(), 0);
    EXPECT_EQ(current_tick() >= 20, c.waited);
    TearDown();
  }
}

TEST_F(MoveOrder, EmptyNeighbourEntriesNeverMatchAClickOnNothing) {
  legion(0, kRome, 1000, 100);
  // Entry 7 of Rome is empty (0xFF); a click where the map holds nothing
  // must not count as that entry.
  ASSERT_EQ(neighbour(kRome, 7), kNone);
  draw_strategic_map();
  harness->events.mouse_button_at(5, SDL_BUTTON_LEFT, true, 5, 195);
  harness->events.mouse_button_at(7, SDL_BUTTON_LEFT, false, 5, 195);
  key_at(20, SDLK_ESCAPE);
  order_army_move(0);
  EXPECT_EQ(Army(0).position(), kRome);
  EXPECT_GE(current_tick(), 20u);
}

TEST_F(MoveOrder, ThePromptAndTheMarkers) {
  legion(1, kEtruria, 2400, 300);
  draw_strategic_map();
  draw_move_prompt(1);
  key_at(5, SDLK_ESCAPE);
  harness->events.at(3, [] { testing_support::save_screen_png("move_order_markers"); });
  std::vector<uint8_t> shown;
  harness->events.at(4, [&shown] { shown.assign(vga_screen, vga_screen + kPageSize); });
  order_army_move(1);
  ASSERT_EQ(shown.size(), kPageSize);
  EXPECT_EQ(shown[10 * kScreenWidth + 50], kPanelFill);  // the prompt's panel
  // The move marker (frame 3) on Rome and Cisalpina, and the boarding marker
  // up and left of the Mare Hadriaticum's anchor.
  auto marker_at = [&shown](int x, int y) { return shown[y * kScreenWidth + x] == 14; };
  auto anchor = [](int p) { return std::pair<int, int>(ds_i16(static_cast<uint16_t>(kMapAnchors + 4 * p)),
                                                       ds_i16(static_cast<uint16_t>(kMapAnchors + 4 * p + 2))); };
  for (int p : {kRome, kCisalpina}) {
    auto [x, y] = anchor(p);
    EXPECT_TRUE(marker_at(x + 2, y + 2)) << p;
  }
  auto [hx, hy] = anchor(kMareHadriaticum);
  EXPECT_TRUE(marker_at(hx - 3 + 2, hy - 4 + 2));
}

// The prompt stands across the top of the map while the order waits for its
// target: no neighbour's marker, nor the boarding marker of an empty fleet in
// a neighbouring sea, is drawn over it, from any position a legion can stand on.
TEST_F(MoveOrder, TheMarkersLeaveThePromptWhole) {
  for (int p = 0; p < kMapPositions; ++p) {
    SCOPED_TRACE(std::string(name_string(p)));
    SetUp();
    legion(1, p, 2400, 300);
    int fleets = 0;
    for (int i = 0; i < kNeighbourSlots && is_province(p) && fleets < kPlayerFleetCount; ++i) {
      const int n = neighbour(p, i);
      if (!is_sea_position(n)) continue;
      Fleet f(fleets++);
      f.set_position(static_cast<uint8_t>(n));
      f.set_status(0);
      f.set_cargo(kNone);
    }
    draw_strategic_map();
    draw_move_prompt(1);
    // The prompt's box: rows 0 .. g + 2h + 12, columns 2..317.
    const int bottom = current_font().line_gap() + 2 * current_font().height() + 12;
    const std::vector<uint8_t> prompt(vga_screen, vga_screen + kPageSize);
    std::vector<uint8_t> shown;
    harness->events.at(3, [&shown, p] {
      shown.assign(vga_screen, vga_screen + kPageSize);
      if (p == kRaetia) testing_support::save_screen_png("move_order_from_raetia");
    });
    key_at(5, SDLK_ESCAPE);
    order_army_move(1);
    ASSERT_EQ(shown.size(), kPageSize);
    int covered = 0;
    for (int y = 0; y <= bottom; ++y)
      for (int x = 2; x <= 317; ++x) {
        const auto k = static_cast<size_t>(y * kScreenWidth + x);
        covered += shown[k] != prompt[k];
      }
    EXPECT_EQ(covered, 0) << "pixels of the prompt covered";
    TearDown();
  }
}

TEST(HordeReport, PiecesInOrderAndCut) {
  testing_support::install_demo_world("horde_report");
  Horde(0).set_home(3);
  EXPECT_EQ(horde_report_text(0, 4, 2, " Roma"),
            "Raiders of Germania bar the way in Gallia.\nThe men of II Roma must fight them on land.");
  // A fleet passes 0: no numeral; at sea the last piece changes.
  EXPECT_EQ(horde_report_text(0, 30, 0, "Misenum"),
            "Raiders of Germania bar the way in Mare Tyrrhenum.\nThe men of Misenum must fight them at sea.");
  const std::string long_name(300, 'x');
  EXPECT_EQ(horde_report_text(0, 4, 2, long_name).size(), kHordeReportLimit);
  testing_support::release_demo_world();
}

}  // namespace
