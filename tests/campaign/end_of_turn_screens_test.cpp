// The end of turn with the game's own call-outs, headless: a revolt is
// announced in message boxes that wait for the player, and the battle the
// legion fights finds no battlefield in an empty game directory and is lost.
#include <gtest/gtest.h>

#include <vector>

#include "world/campaign_state.h"
#include "campaign/end_of_turn.h"
#include "engine/clock.h"
#include "engine/game_files.h"
#include "engine/screen_fixture.h"
#include "support/harness.h"

namespace {

using EndOfTurnScreens = ScreenFixture;

TEST_F(EndOfTurnScreens, RevoltIsAnnouncedInMessageBoxesThatWaitForAKey) {
  for (int p = 0; p < kProvinceCount; ++p) Province(p).set_status(0);
  for (int k = 0; k < kArmyCount; ++k) Army(k).set_type(kNone);
  Province p(7);
  p.set_status(2);
  p.set_tax_rate(4);
  p.set_tax_tolerance(4);
  p.set_unrest(90);
  p.set_revolt_margin(0);
  set_popularity(0);
  set_turn(1);
  Army a(3);
  a.set_type(1);
  a.set_position(7);
  a.set_fleet(kNone);
  a.set_general(kNone);
  fill_pattern();
  const std::vector<uint8_t> before = screen();

  set_game_dir(testing_support::make_temp_dir("end_of_turn_screens"));
  testing_support::Harness h(400);
  std::vector<std::vector<uint8_t>> shown;
  for (uint32_t tick : {5u, 25u}) h.events.at(tick, [&shown] { shown.push_back(screen()); });
  for (uint32_t tick : {10u, 30u}) h.events.key_at(tick, SDLK_SPACE);
  EndOfTurnCallouts callouts;
  callouts.redraw_map = [] {};  // only the boxes may touch the screen here
  run_end_of_turn(callouts);

  EXPECT_FALSE(h.events.watchdog_fired());
  EXPECT_GE(current_tick(), 30u);  // both boxes waited for their key
  ASSERT_EQ(shown.size(), 2u);
  EXPECT_NE(shown[0], before);  // the legion marches
  EXPECT_NE(shown[1], before);  // the province is lost
  EXPECT_EQ(screen(), before);  // each box restored what it covered
  EXPECT_EQ(p.status(), 0);
  EXPECT_TRUE(a.is_free());
  EXPECT_EQ(turn(), 2);
}

}  // namespace
