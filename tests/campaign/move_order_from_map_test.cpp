// The move order as the map gives it: a right click on a province with a
// legion, then a click on a neighbour; the map shows the legion there.
#include <gtest/gtest.h>

#include <SDL.h>

#include "campaign/campaign_loop.h"
#include "engine/display.h"
#include "gamedata/demo/world.h"
#include "provinces/move_order.h"
#include "support/demo_world_fixture.h"
#include "support/harness.h"
#include "support/map_points.h"
#include "world/campaign_state.h"

namespace {

using testing_support::Harness;

class MoveFromMap : public ::testing::Test {
 protected:
  void SetUp() override {
    testing_support::install_demo_world(::testing::UnitTest::GetInstance()->current_test_info()->name());
    aspect_correct = 0;
  }
  void TearDown() override {
    reset_move_order_state();
    testing_support::release_demo_world();
  }
  static void click(Harness& h, uint32_t tick, int position, uint8_t button) {
    const testing_support::MapPoint p = testing_support::point_of(position);
    h.events.mouse_button_at(tick, button, true, p.x, p.y);
    h.events.mouse_button_at(tick + 3, button, false, p.x, p.y);
  }
};

TEST_F(MoveFromMap, ARightClickMovesALegionThatIsReady) {
  for (uint8_t turn_state : {0, 1}) {
    SCOPED_TRACE(static_cast<int>(turn_state));
    SetUp();
    Army legion(1);  // legion II, alone in Etruria
    ASSERT_EQ(legion.position(), gamedata::kDemoEtruria);
    legion.set_turn_state(turn_state);
    Harness h;
    click(h, 5, gamedata::kDemoEtruria, SDL_BUTTON_RIGHT);
    click(h, 30, gamedata::kDemoRome, SDL_BUTTON_LEFT);  // or leaves the legion's notice
    if (turn_state == 0) h.events.at(50, [] { testing_support::save_screen_png("move_order_from_map"); });
    h.events.close_at(60);
    run_campaign();
    EXPECT_EQ(legion.position(), turn_state == 0 ? gamedata::kDemoRome : gamedata::kDemoEtruria);
    EXPECT_EQ(legion.turn_state(), 1);
    EXPECT_FALSE(h.events.watchdog_fired());
    TearDown();
  }
}

}  // namespace
