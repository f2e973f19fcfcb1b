// The stand-in campaign: the strategic map of the demo world with the game's
// cursor until the window is closed.
#include <gtest/gtest.h>

#include <vector>

#include "campaign/campaign_loop.h"
#include "engine/display.h"
#include "engine/input.h"
#include "support/demo_world_fixture.h"
#include "support/harness.h"

namespace {

TEST(CampaignStandIn, ShowsTheStrategicMapWithTheCursorUntilTheWindowCloses) {
  testing_support::install_demo_world("campaign_stand_in");
  testing_support::Harness h(40);
  aspect_correct = 1;
  h.events.mouse_move_at(5, 100, 120);  // logical y 120 is page row 100
  std::vector<uint8_t> frame;
  h.events.at(8, [&frame] { frame.assign(vga_screen, vga_screen + kPageSize); });
  run_campaign();
  EXPECT_TRUE(h.events.watchdog_fired());
  EXPECT_EQ(quit_requested, 1);
  EXPECT_EQ(cursor_clamp_x, 1);

  ASSERT_EQ(frame.size(), kPageSize);
  EXPECT_EQ(frame[100 * kScreenWidth + 100], 0);   // the cursor's tip
  EXPECT_EQ(frame[105 * kScreenWidth + 102], 15);  // inside the arrow
  std::copy(frame.begin(), frame.end(), vga_screen);
  testing_support::save_screen_png("campaign_stand_in");
  EXPECT_TRUE(testing_support::screen_hash_is(0xCD30DF869DA7023Dull, "campaign_stand_in"));
  testing_support::release_demo_world();
}

}  // namespace
