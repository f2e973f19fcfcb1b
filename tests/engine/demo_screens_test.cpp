// A message box, a timed caption and a question menu drawn from the demo
// directory's own data (its image, cursor and picture layers), written as PNG
// pictures under the build folder for a person to look at.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "engine/archive.h"
#include "engine/boxes.h"
#include "engine/game_files.h"
#include "engine/menus.h"
#include "engine/message_box.h"
#include "game/startup.h"
#include "gamedata/demo/menus.h"
#include "screen_fixture.h"
#include "support/harness.h"

using testing_support::Harness;

namespace {

class DemoScreens : public ScreenFixture {
 protected:
  void SetUp() override {
    ScreenFixture::SetUp();
    const std::string dir = testing_support::make_temp_dir("demo_screens");
    gamedata::write_demo_directory(dir);
    set_game_dir(dir);
    MaybeBytes ovl = read_game_file("OVL0.OVL");
    ASSERT_TRUE(ovl);
    ASSERT_TRUE(copy_image_from_ovl(*ovl));
    select_font(kDefaultFont);
    Archive minit, zelk;
    ASSERT_TRUE(open_archive(minit, "MINIT"));
    ASSERT_TRUE(load_sprite_bank(init_sprites, minit, "INIT"));
    close_archive(minit);
    ASSERT_TRUE(open_archive(zelk, "ZELK"));
    ASSERT_TRUE(load_sprite_bank(picture_layers, zelk, "MMENU"));
    close_archive(zelk);
    // The screen behind: a panel with the picture layers on a dark page.
    std::memset(vga_screen, 1, kPageSize);
    draw_picture_panel(84, 40);
  }

  // Keeps the screen as it is presented at `tick` (the cursor included).
  static void capture_at(Harness& h, uint32_t tick, std::vector<uint8_t>& frame) {
    h.events.at(tick, [&frame] { frame.assign(vga_screen, vga_screen + kPageSize); });
  }
  // Puts the kept frame back on the screen, writes its PNG and checks its hash.
  static void expect_frame(const std::vector<uint8_t>& frame, const std::string& name, uint64_t hash) {
    ASSERT_EQ(frame.size(), kPageSize);
    std::memcpy(vga_screen, frame.data(), kPageSize);
    testing_support::save_screen_png(name);
    EXPECT_TRUE(testing_support::screen_hash_is(hash, name));
  }
};

TEST_F(DemoScreens, MessageBox) {
  Harness h;
  std::vector<uint8_t> frame;
  h.events.mouse_move_at(1, 240, 150);
  capture_at(h, 3, frame);
  h.events.key_at(4, SDLK_RETURN);
  show_message_box("A MESSAGE OF THE DEMO\nON TWO LINES");
  expect_frame(frame, "demo_message_box", 0xB68124B6FDD67A92ull);
}

TEST_F(DemoScreens, TimedCaption) {
  Harness h;
  std::vector<uint8_t> frame;
  capture_at(h, 100, frame);
  EXPECT_EQ(show_timed_caption(gamedata::kStoryCaptions, 288), 0);
  expect_frame(frame, "demo_timed_caption", 0x1163884C3F952694ull);
}

TEST_F(DemoScreens, QuestionMenu) {
  Harness h;
  std::vector<uint8_t> frame;
  h.events.mouse_move_at(1, 150, 110);
  capture_at(h, 3, frame);
  h.events.key_at(4, SDLK_y);
  EXPECT_TRUE(ask_yes_no("MARCH ON ROME?"));
  expect_frame(frame, "demo_yes_no_menu", 0x7715B0A59E67C91Cull);
}

}  // namespace
