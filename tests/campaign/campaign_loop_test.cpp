// The strategic map loop under the harness on the demo world: buttons, clicks
// on provinces and seas, the map keys, and the ways out.
#include <gtest/gtest.h>

#include <SDL.h>

#include <cstring>
#include <string>
#include <vector>

#include "campaign/campaign_loop.h"
#include "world/campaign_state.h"
#include "campaign/map_object_info.h"
#include "world/strategic_map.h"
#include "engine/display.h"
#include "engine/ds_image.h"
#include "engine/input.h"
#include "engine/menus.h"
#include "engine/message_box.h"
#include "engine/rect.h"
#include "gamedata/demo/campaign_loop.h"
#include "gamedata/demo/world.h"
#include "gamedata/demo/world_layout.h"
#include "support/demo_world_fixture.h"
#include "support/harness.h"
#include "support/map_points.h"

namespace {

using testing_support::Harness;

constexpr int kSeaWithPlayerFleet = 30;  // fleet 0, legion III aboard
constexpr int kSeaWithEnemyFleet = 31;   // enemy fleet 3 alone
constexpr int kHordeProvince = 3;        // not Roman; a horde stands there

using Point = testing_support::MapPoint;
using testing_support::point_of;

// Returns the first sea position with no taken fleet among the first six slots and no horde among
// the first eleven standing there, or -1 when every sea is used.
int empty_sea() {
  for (int p = kFirstSeaPosition; p < kMapPositions; ++p) {
    bool used = false;
    for (int f = 0; f < 6; ++f) used |= !Fleet(f).is_free() && Fleet(f).position() == p;
    for (int h = 0; h < 11; ++h) used |= !Horde(h).is_empty() && Horde(h).position() == p;
    if (!used) return p;
  }
  return -1;
}

class CampaignLoopTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // Each test installs its own demo world under its test's name, so statuses, rank and the
    // selected province changed by one test do not reach the next.
    testing_support::install_demo_world(::testing::UnitTest::GetInstance()->current_test_info()->name());
    // Cleared so the points given to the mouse events are used with no aspect scaling.
    aspect_correct = 0;
  }
  void TearDown() override { testing_support::release_demo_world(); }

  // Each callout appends one string to calls, so a test checks the order and arguments of every
  // callout with one vector; e.g. a right click that moves legion 1 logs "move 1".
  CampaignCallouts recorder() {
    CampaignCallouts c;
    c.end_of_turn = [this] { calls.push_back("end of turn"); };
    c.province_screen = [this](int p) { calls.push_back("province " + std::to_string(p)); };
    c.fleet_orders = [this](int p) { calls.push_back("fleet orders " + std::to_string(p)); };
    c.move_order = [this](int a) { calls.push_back("move " + std::to_string(a)); };
    c.ending = [this] { calls.push_back("ending"); };
    return c;
  }
  // Press at tick, move at tick + 2 and release at tick + 4, so the release can land away from the
  // press; later events in a test are placed after tick + 4.
  static void press(Harness& h, uint32_t tick, Point at, uint8_t button, Point release_at) {
    h.events.mouse_button_at(tick, button, true, at.x, at.y);
    h.events.mouse_move_at(tick + 2, release_at.x, release_at.y);
    h.events.mouse_button_at(tick + 4, button, false, release_at.x, release_at.y);
  }
  static void capture_at(Harness& h, uint32_t tick, std::vector<uint8_t>& frame) {
    // The lambda holds frame by reference and runs inside run_campaign, so frame must outlive the
    // run; the copy is taken before any later key can close a box.
    h.events.at(tick, [&frame] { frame.assign(vga_screen, vga_screen + kPageSize); });
  }
  // A raised box of these corners: its light top edge and dark bottom edge.
  static bool box_shown(const std::vector<uint8_t>& frame, Rect r) {
    // A frame whose tick never came stays empty and counts as no box.
    if (frame.size() != kPageSize) return false;
    int hits = 0, total = 0;
    for (int x = r.x0 + 1; x < r.x1; ++x, ++total)
      hits += frame[(r.y0 + 1) * kScreenWidth + x] == 15 && frame[r.y1 * kScreenWidth + x] == 0;
    // The columns x0 + 1 to x1 - 1 are checked; e.g. 19 columns need 18 hits, since 17 x 10 = 170
    // is below 19 x 9 = 171.
    return hits * 10 >= total * 9;  // the cursor may cover a few pixels
  }

  std::vector<std::string> calls;
};

TEST_F(CampaignLoopTest, TheEndTurnButtonWinsWhereBothButtonsHoldThePoint) {
  Rect end_turn = ds_rect(kEndTurnButton);
  // The end-turn button's four words are copied over the menu button's, so both buttons hold the
  // same rectangle and a press in its middle can go to only one of them.
  for (int i = 0; i < 4; ++i)
    ds_set_i16(static_cast<uint16_t>(kMenuButton + 2 * i), ds_i16(static_cast<uint16_t>(kEndTurnButton + 2 * i)));
  Harness h;
  Point inside{(end_turn.x0 + end_turn.x1) / 2, (end_turn.y0 + end_turn.y1) / 2};
  press(h, 5, inside, SDL_BUTTON_LEFT, inside);
  h.events.close_at(30);
  run_campaign(recorder());
  EXPECT_EQ(calls, std::vector<std::string>{"end of turn"});
  EXPECT_FALSE(h.events.watchdog_fired());
}

TEST_F(CampaignLoopTest, ThePressPointCountsNotTheRelease) {
  Harness h;
  // Pressed on province 0 and released over the player's fleet: only "province 0" is logged and
  // province 0 becomes the selected one.
  press(h, 5, point_of(0), SDL_BUTTON_LEFT, point_of(kSeaWithPlayerFleet));
  h.events.close_at(30);
  run_campaign(recorder());
  EXPECT_EQ(calls, std::vector<std::string>{"province 0"});
  EXPECT_EQ(ds_u8(kSelectedProvince), 0);
}

// Each click, and what it opens; a notice is a message box left with a key.
TEST_F(CampaignLoopTest, ClicksOnProvincesAndSeas) {
  // Looked up in the installed world; the assertion stops the test when no sea is free, since -1
  // is no position.
  const int empty = empty_sea();
  ASSERT_GE(empty, 0);
  struct Case {
    const char* what;
    int position;
    uint8_t button;
    std::vector<std::string> calls;
    bool notice;
  } cases[] = {
      {"left on a Roman province", gamedata::kDemoEtruria, SDL_BUTTON_LEFT, {"province 13"}, false},
      {"right on a Roman province with a legion", gamedata::kDemoEtruria, SDL_BUTTON_RIGHT, {"move 1"}, false},
      {"right on a Roman province without one", gamedata::kDemoCisalpina, SDL_BUTTON_RIGHT, {}, false},
      {"left on a province not Roman", kHordeProvince, SDL_BUTTON_LEFT, {}, true},
      {"right on a province not Roman", kHordeProvince, SDL_BUTTON_RIGHT, {}, true},
      {"left on the player's fleet", kSeaWithPlayerFleet, SDL_BUTTON_LEFT, {"fleet orders 30"}, false},
      {"right on the player's fleet", kSeaWithPlayerFleet, SDL_BUTTON_RIGHT, {"move 2"}, false},
      {"left on an enemy fleet", kSeaWithEnemyFleet, SDL_BUTTON_LEFT, {}, true},
      {"right on an enemy fleet: the picker finds no legion", kSeaWithEnemyFleet, SDL_BUTTON_RIGHT, {}, false},
      {"left on an empty sea", empty, SDL_BUTTON_LEFT, {}, true},
      {"right on an empty sea", empty, SDL_BUTTON_RIGHT, {}, true},
  };
  for (const Case& c : cases) {
    calls.clear();
    // 99 stands for no selection; only a click on a Roman province may overwrite it.
    ds_set_u8(kSelectedProvince, 99);
    Harness h;
    press(h, 5, point_of(c.position), c.button, point_of(c.position));
    std::vector<uint8_t> frame;
    // The frame is taken after the release at tick 9; the space at 18 then dismisses any notice so
    // the loop can reach the close at 40.
    capture_at(h, 16, frame);
    h.events.key_at(18, ' ');
    h.events.close_at(40);
    run_campaign(recorder());
    EXPECT_EQ(calls, c.calls) << c.what;
    // The expected rectangle comes from the position's notice text, so a case with no notice
    // checks that no box of that size was drawn.
    EXPECT_EQ(box_shown(frame, message_box_rect(map_object_notice(c.position))), c.notice) << c.what;
    // is_province is tested first, since a sea position has no Province record.
    bool roman = is_province(c.position) && Province(c.position).is_roman();
    EXPECT_EQ(ds_u8(kSelectedProvince), roman ? c.position : 99) << c.what;
  }
}

TEST_F(CampaignLoopTest, TheNoticeNamesAHordeOrAnEnemyFleetAndThePlace) {
  // A horde's notice is the before text, the place's name, the after text and the name again; an
  // enemy fleet's begins with "Punica"; an empty sea's is its name alone.
  EXPECT_EQ(map_object_notice(kHordeProvince),
            std::string(gamedata::kDemoHordeBefore) + std::string(name_string(kHordeProvince)) +
                gamedata::kDemoHordeAfter + std::string(name_string(kHordeProvince)));
  EXPECT_EQ(map_object_notice(kSeaWithEnemyFleet),
            "Punica" + std::string(gamedata::kDemoEnemyFleetAfter) + std::string(name_string(kSeaWithEnemyFleet)));
  EXPECT_EQ(map_object_notice(empty_sea()), std::string(name_string(empty_sea())));
}

TEST_F(CampaignLoopTest, LettersActAlikeInEitherCaseAndOtherKeysOnlyRunTheTests) {
  Harness h;
  // Plain 'e' and shifted 'E' each end a turn once, and '7' and 'x' add no callout.
  h.events.key_at(5, 'e');
  h.events.key_at(10, 'E', KMOD_SHIFT);
  h.events.key_at(15, '7');
  h.events.key_at(20, 'x');
  h.events.close_at(30);
  run_campaign(recorder());
  EXPECT_EQ(calls, (std::vector<std::string>{"end of turn", "end of turn"}));
}

TEST_F(CampaignLoopTest, QAsksBeforeQuitting) {
  {
    Harness h;
    h.events.key_at(5, 'q');
    // Answering 'n' keeps the loop running, so the later 'e' still ends a turn.
    h.events.key_at(10, 'n');
    h.events.key_at(15, 'e');
    h.events.close_at(30);
    run_campaign(recorder());
    EXPECT_EQ(calls, std::vector<std::string>{"end of turn"});  // "no" went on
  }
  Harness h;
  h.events.key_at(5, 'q');
  // After 'y' the loop returns with no close event and before the watchdog, and quit_requested
  // stays 0.
  h.events.key_at(10, 'y');
  run_campaign(recorder());
  EXPECT_FALSE(h.events.watchdog_fired());
  EXPECT_EQ(quit_requested, 0);
}

TEST_F(CampaignLoopTest, AClosedWindowEndsTheLoop) {
  Harness h(200);
  h.events.close_at(10);
  run_campaign(recorder());
  EXPECT_FALSE(h.events.watchdog_fired());
  // The loop has to return within five ticks of the close at tick 10.
  EXPECT_LE(current_tick(), 15u);
}

TEST_F(CampaignLoopTest, DefeatAndVictoryEndTheCampaignAfterAnAction) {
  {
    // With every province's status set to 0, the action key '1' brings up the empire-lost box,
    // taken at tick 10 and dismissed at 12; the loop then returns with no callout and no close
    // event.
    for (int p = 0; p < kProvinceCount; ++p) Province(p).set_status(0);
    Harness h(200);
    h.events.key_at(5, '1');
    std::vector<uint8_t> frame;
    capture_at(h, 10, frame);
    h.events.key_at(12, ' ');
    run_campaign(recorder());
    EXPECT_FALSE(h.events.watchdog_fired());
    EXPECT_TRUE(box_shown(frame, message_box_rect(gamedata::kDemoEmpireLost)));
    EXPECT_TRUE(calls.empty());
  }
  // A fresh world replaces the one whose statuses were all zeroed; at rank 8 the 'm' key makes the
  // loop call the ending callout and return.
  testing_support::install_demo_world("DefeatAndVictory2");
  set_rank(8);
  Harness h(200);
  h.events.key_at(5, 'm');
  run_campaign(recorder());
  EXPECT_FALSE(h.events.watchdog_fired());
  EXPECT_EQ(calls, std::vector<std::string>{"ending"});
}

TEST_F(CampaignLoopTest, TheMapWithTheGameMenuOpen) {
  Harness h;
  std::vector<uint8_t> frame;
  // The mouse is moved first so both captures show the cursor at the same place.
  h.events.mouse_move_at(2, 300, 180);
  h.events.key_at(5, SDLK_ESCAPE);
  capture_at(h, 12, frame);
  // The second Escape closes the menu so 'f' opens the fleet panel, taken at 26 and left with the
  // space at 28.
  h.events.key_at(14, SDLK_ESCAPE);
  h.events.key_at(20, 'f');
  std::vector<uint8_t> fleets;
  capture_at(h, 26, fleets);
  h.events.key_at(28, ' ');
  h.events.close_at(40);
  run_campaign(recorder());
  EXPECT_FALSE(h.events.watchdog_fired());
  // Each capture is copied back into vga_screen because save_screen_png writes whatever is there.
  std::memcpy(vga_screen, frame.data(), kPageSize);
  testing_support::save_screen_png("map_with_game_menu");
  std::memcpy(vga_screen, fleets.data(), kPageSize);
  testing_support::save_screen_png("map_with_fleet_panel");
}

}  // namespace
