// What reaches the window: a frame that would show the same picture again is
// not drawn, any change of the page, the palette or the cursor is, and so is
// every frame after the window lost its contents or changed its shape. Runs
// against SDL's dummy video driver with a software renderer.
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "engine/display.h"
#include "engine/input.h"
#include "engine/sdl_window.h"
#include "engine/sprites.h"
#include "engine/window.h"
#include "support/frame_fixture.h"
#include "support/harness.h"

using testing_support::CursorFixture;
using testing_support::Harness;

namespace {

// The game's own window at scale 1 and without aspect correction, so window
// pixel (x, y) is page pixel (x, y).
class WindowFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_VIDEO), 0) << SDL_GetError();
    window_scale = 1;
    aspect_correct = 0;
    fullscreen_on = 0;
    ASSERT_EQ(open_window("test"), "");
    ASSERT_NE(sdl_texture, nullptr) << SDL_GetError();
    std::memset(vga_screen, 1, kPageSize);
    std::memset(vga_palette, 0, sizeof vga_palette);
    vga_palette[1][0] = 63;
    vga_palette[2][2] = 63;
    invalidate_window();
  }
  void TearDown() override {
    close_window_and_stop_sdl();
    window_scale = 3;
    aspect_correct = 1;
  }

  // Presents once and tells whether the frame was sent to the window.
  bool frame_drawn(bool with_cursor = false) {
    uint32_t before = frames_shown;
    with_cursor ? present_with_cursor() : present_frame();
    return frames_shown != before;
  }

  uint32_t window_pixel(int x, int y) {
    uint32_t pixel = 0;
    SDL_Rect r{x, y, 1, 1};
    EXPECT_EQ(SDL_RenderReadPixels(sdl_renderer, &r, SDL_PIXELFORMAT_ARGB8888, &pixel, 4), 0) << SDL_GetError();
    return pixel;
  }

  Harness h;
};

TEST_F(WindowFixture, DrawsOnlyWhenThePageOrThePaletteChanged) {
  EXPECT_TRUE(frame_drawn());
  EXPECT_EQ(window_pixel(10, 10), 0xFFFF0000u);
  EXPECT_FALSE(frame_drawn());
  EXPECT_FALSE(frame_drawn());
  EXPECT_EQ(window_pixel(10, 10), 0xFFFF0000u);  // the picture stays

  vga_screen[kPageSize - 1] = 2;  // the last pixel alone
  EXPECT_TRUE(frame_drawn());
  EXPECT_EQ(window_pixel(319, 199), 0xFF0000FFu);
  EXPECT_FALSE(frame_drawn());

  vga_palette[1][1] = 63;  // a palette entry alone
  EXPECT_TRUE(frame_drawn());
  EXPECT_EQ(window_pixel(10, 10), 0xFFFFFF00u);
  EXPECT_FALSE(frame_drawn());

  vga_palette[200][0] = 5;  // also an entry no pixel uses
  EXPECT_TRUE(frame_drawn());
}

TEST_F(WindowFixture, APageChangedAndChangedBackIsNotDrawnAgain) {
  EXPECT_TRUE(frame_drawn());
  vga_screen[500] = 2;
  vga_screen[500] = 1;
  EXPECT_FALSE(frame_drawn());
}

TEST_F(WindowFixture, WindowEventsAndWindowKeysDrawTheNextFrame) {
  auto window_event = [](uint8_t event) {
    SDL_Event e{};
    e.type = SDL_WINDOWEVENT;
    e.window.event = event;
    return e;
  };
  struct Case {
    const char* what;
    SDL_Event event;
    bool draws;
  } cases[] = {
      {"exposed", window_event(SDL_WINDOWEVENT_EXPOSED), true},
      {"resized", window_event(SDL_WINDOWEVENT_SIZE_CHANGED), true},
      {"restored", window_event(SDL_WINDOWEVENT_RESTORED), true},
      {"focus", window_event(SDL_WINDOWEVENT_FOCUS_GAINED), false},
      {"targets reset", SDL_Event{.type = SDL_RENDER_TARGETS_RESET}, true},
  };
  EXPECT_TRUE(frame_drawn());
  for (const Case& c : cases) {
    EXPECT_FALSE(frame_drawn()) << c.what;
    h.events.at(current_tick(), c.event);
    EXPECT_FALSE(frame_drawn()) << c.what;  // this frame drew before the events were drained
    EXPECT_EQ(frame_drawn(), c.draws) << c.what;
  }
  h.events.key_at(current_tick(), SDLK_F12);
  EXPECT_FALSE(frame_drawn());
  EXPECT_TRUE(frame_drawn());  // the new logical size
  EXPECT_FALSE(frame_drawn());
}

TEST_F(WindowFixture, TheCursorIsDrawnWhereverItMoves) {
  CursorFixture cursor(4, 2, 0x12);
  EXPECT_TRUE(frame_drawn(true));
  EXPECT_FALSE(frame_drawn(true));
  h.events.mouse_move_at(current_tick(), 50, 60);
  EXPECT_FALSE(frame_drawn(true));  // the move is drained after the frame
  EXPECT_TRUE(frame_drawn(true));
  EXPECT_FALSE(frame_drawn(true));
  // Without the cursor the page differs again.
  EXPECT_TRUE(frame_drawn(false));
}

}  // namespace
