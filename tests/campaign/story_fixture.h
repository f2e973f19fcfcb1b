// The demo world under the harness for the intro and the ending: the picture
// panel's layers loaded, the music and the race pictures reset, frames
// captured at given ticks, and a test for a text standing in a frame.
#pragma once
#include <cstdio>
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "arena/race_pictures.h"
#include "engine/archive.h"
#include "engine/boxes.h"
#include "engine/ds_image.h"
#include "engine/display.h"
#include "engine/input.h"
#include "engine/rect.h"
#include "engine/sprites.h"
#include "engine/text.h"
#include "gamedata/demo/display.h"
#include "music/driver_image.h"
#include "music/music.h"
#include "support/demo_world_fixture.h"
#include "support/harness.h"

class StoryFixture : public ::testing::Test {
 public:
  using Frame = std::vector<uint8_t>;
  static uint8_t at(const Frame& frame, int x, int y) { return frame[static_cast<size_t>(y * kScreenWidth + x)]; }

  // True when every ink pixel of the text, drawn in `colour` from (x, y) (or
  // with its middle at x), stands in the frame, except where `covered` lies
  // over it.
  static bool text_shown(const Frame& frame, std::string_view text, int x, int y, uint16_t colour, bool middle,
                         Rect covered = {0, 0, -1, -1});
  // The first pixel of the demo's picture panel at (84, 40) that is
  // neither the freshly drawn panel nor the ink of caption `caption` (its
  // title in colour 1 about (159, 47), its body in colour 0 about the
  // middle); {-1, -1} when the frame is that panel with that caption alone.
  static std::pair<int, int> off_the_panel(const Frame& frame, uint16_t caption);

 protected:
  void SetUp() override {
    dir = testing_support::install_demo_world(::testing::UnitTest::GetInstance()->current_test_info()->name());
    // The story runs without the race archive unless a test writes one.
    for (const char* file : {"/MRACE.DIR", "/MRACE.DAT"}) std::remove((dir + file).c_str());
    Archive zelk;
    if (open_archive(zelk, "ZELK")) load_sprite_bank(picture_layers, zelk, "MMENU");
    close_archive(zelk);
    free_sprite_bank(init_sprites);  // no cursor in the captured frames
    aspect_correct = 0;
    clear_music_state();
    adlib_driver_present = true;  // the songs are chosen; no device plays them
    reset_race_pictures_state();
    std::memset(vga_screen, 0, kPageSize);
    std::memset(back_buffer, 0, kPageSize);
    std::memcpy(palette_before, vga_palette, sizeof palette_before);
  }
  void TearDown() override {
    free_sprite_bank(picture_layers);
    testing_support::release_demo_world();
    clear_music_state();
    adlib_driver_present = false;
    reset_race_pictures_state();
  }

  static void capture_at(testing_support::Harness& h, uint32_t tick, Frame& frame) {
    h.events.at(tick, [&frame] { frame.assign(vga_screen, vga_screen + kPageSize); });
  }
  bool palette_restored() const { return std::memcmp(palette_before, vga_palette, sizeof palette_before) == 0; }

  std::string dir;
  uint8_t palette_before[256][3] = {};
};

inline bool StoryFixture::text_shown(const Frame& frame, std::string_view text, int x, int y, uint16_t colour,
                                     bool middle, Rect covered) {
  if (frame.size() != kPageSize) return false;
  static Page scratch;
  constexpr uint8_t kNoInk = 0xFE;
  std::memset(scratch, kNoInk, kPageSize);
  uint8_t* const target = draw_target;
  const uint16_t ink = text_colour;
  draw_target = scratch;
  text_colour = colour;
  if (middle)
    draw_text_middle(text, x, y);
  else
    draw_text(text, x, y);
  draw_target = target;
  text_colour = ink;
  size_t inked = 0;
  for (size_t i = 0; i < kPageSize; ++i) {
    const int px = static_cast<int>(i % kScreenWidth), py = static_cast<int>(i / kScreenWidth);
    if (scratch[i] == kNoInk || (px >= covered.x0 && px <= covered.x1 && py >= covered.y0 && py <= covered.y1))
      continue;
    ++inked;
    if (frame[i] != scratch[i]) return false;
  }
  return inked > 0;
}

inline std::pair<int, int> StoryFixture::off_the_panel(const Frame& frame, uint16_t caption) {
  if (frame.size() != kPageSize) return {0, 0};
  constexpr int kX = 84, kY = 40;
  constexpr uint8_t kNoInk = 0xFE;
  static Page panel, ink;
  uint8_t* const target = draw_target;
  const uint16_t colour = text_colour, fill = draw_colour;
  draw_target = panel;
  std::memset(panel, 0, kPageSize);
  draw_picture_panel(kX, kY);
  draw_target = ink;
  std::memset(ink, kNoInk, kPageSize);
  const std::string_view title = ds_string_at(caption), body = ds_string_at(static_cast<uint16_t>(caption + 2));
  text_colour = 1;
  draw_text_middle(title, 159, 47);
  text_colour = 0;
  draw_text_middle(body, 159, text_box_rect(body, static_cast<int32_t>(text_width(title)), 0, 159, 99).y0);
  draw_target = target;
  text_colour = colour;
  draw_colour = fill;
  // The demo's layers cover their whole rectangle, frame and all.
  for (int y = kY; y < kY + gamedata::kPanelLayersHeight; ++y)
    for (int x = kX; x < kX + gamedata::kPanelLayersWidth; ++x) {
      const size_t i = static_cast<size_t>(y * kScreenWidth + x);
      if (frame[i] != (ink[i] != kNoInk ? ink[i] : panel[i])) return {x, y};
    }
  return {-1, -1};
}
