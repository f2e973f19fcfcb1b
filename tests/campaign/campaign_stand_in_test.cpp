// The stand-in campaign: the demo picture with the game's cursor following the
// mouse until the window is closed. Replace with the map loop's own tests.
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "campaign/campaign_loop.h"
#include "engine/archive.h"
#include "engine/display.h"
#include "engine/ds_image.h"
#include "engine/game_files.h"
#include "engine/input.h"
#include "engine/sprites.h"
#include "gamedata/demo_directory.h"
#include "gamedata/palette.h"
#include "support/harness.h"

namespace {

TEST(CampaignStandIn, ShowsTheDemoPictureWithTheCursorUntilTheWindowCloses) {
  std::string dir = testing_support::make_temp_dir("campaign_stand_in");
  gamedata::write_demo_directory(dir);
  set_game_dir(dir);
  std::memcpy(ds_image, gamedata::demo_image().image().data(), kImageSize);
  Bytes palette = gamedata::demo_palette();
  set_palette_from_cmap(palette.data(), palette.size());
  Archive minit;
  ASSERT_TRUE(open_archive(minit, "MINIT"));
  ASSERT_TRUE(load_sprite_bank(init_sprites, minit, "INIT"));
  close_archive(minit);

  testing_support::Harness h(40);
  aspect_correct = 1;
  h.events.mouse_move_at(5, 100, 120);  // logical y 120 is page row 100
  std::vector<uint8_t> frame;
  h.events.at(8, [&frame] { frame.assign(vga_screen, vga_screen + kPageSize); });
  run_campaign();
  EXPECT_TRUE(h.events.watchdog_fired());
  EXPECT_EQ(quit_requested, 1);

  ASSERT_EQ(frame.size(), kPageSize);
  EXPECT_EQ(frame[100 * kScreenWidth + 100], 0);   // the tip's outline
  EXPECT_EQ(frame[105 * kScreenWidth + 102], 15);  // inside the arrow
  std::vector<uint8_t> after(vga_screen, vga_screen + kPageSize);
  std::memcpy(vga_screen, frame.data(), kPageSize);
  testing_support::save_screen_png("campaign_stand_in");
  EXPECT_TRUE(testing_support::screen_hash_is(0x26BE31487754073Aull, "campaign_stand_in"));
  // Between frames the page holds the picture alone.
  EXPECT_NE(after[105 * kScreenWidth + 102], 15);
  free_sprite_bank(init_sprites);
}

}  // namespace
