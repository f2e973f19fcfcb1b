// The demo directory as the game directory and its image in ds_image, under
// the harness, for the game menu's screens: scripted keys and clicks, frames
// captured at a tick, and a test for a raised box standing in a frame.
#pragma once
#include <gtest/gtest.h>

#include <SDL.h>

#include <cstring>
#include <string>
#include <vector>

#include "engine/display.h"
#include "engine/ds_image.h"
#include "engine/fonts.h"
#include "engine/game_files.h"
#include "engine/input.h"
#include "engine/rect.h"
#include "engine/save_writer.h"
#include "engine/sprites.h"
#include "gamedata/demo_directory.h"
#include "gamedata/palette.h"
#include "support/harness.h"

class GameMenuFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    dir = testing_support::make_temp_dir(::testing::UnitTest::GetInstance()->current_test_info()->name());
    gamedata::write_demo_directory(dir);
    set_game_dir(dir);
    std::memcpy(ds_image, gamedata::demo_image().image().data(), kImageSize);
    select_font(kDefaultFont);
    const Bytes palette = gamedata::demo_palette();
    set_palette_from_cmap(palette.data(), palette.size());
    aspect_correct = 0;  // window coordinates are page coordinates
    free_sprite_bank(init_sprites);  // no cursor in the captured frames
    std::memset(vga_screen, 1, kPageSize);
    std::memset(back_buffer, 0, kPageSize);
    reset_display_state();
  }
  void TearDown() override { set_save_file_ops({}); }

  // Types the text one key a tick apart from `tick` on; returns the next free tick.
  static uint32_t type(testing_support::ScriptedEvents& ev, uint32_t tick, const std::string& text) {
    for (char c : text) ev.key_at(tick++, static_cast<SDL_Keycode>(c));
    return tick;
  }
  static void click(testing_support::ScriptedEvents& ev, uint32_t tick, int x, int y,
                    uint8_t button = SDL_BUTTON_LEFT) {
    ev.mouse_button_at(tick, button, true, x, y);
    ev.mouse_button_at(tick + 2, button, false, x, y);
  }
  // vga_screen as it stands at the start of a tick's present.
  static void capture_at(testing_support::ScriptedEvents& ev, uint32_t tick, std::vector<uint8_t>& frame) {
    ev.at(tick, [&frame] { frame.assign(vga_screen, vga_screen + kPageSize); });
  }
  // A raised box with these corners stands in the frame: its light top edge
  // and its dark bottom edge.
  static bool box_shown(const std::vector<uint8_t>& frame, Rect r) {
    if (frame.size() != kPageSize) return false;
    for (int x = r.x0 + 1; x < r.x1; ++x) {
      if (frame[(r.y0 + 1) * kScreenWidth + x] != 15) return false;
      if (frame[r.y1 * kScreenWidth + x] != 0) return false;
    }
    return true;
  }

  std::string dir;
};
