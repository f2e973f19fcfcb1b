// The message box and the timed caption under scripted input on the virtual
// clock: a key, a press and release, and the window's close.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/boxes.h"
#include "engine/input.h"
#include "engine/clock.h"
#include "engine/message_box.h"
#include "engine/text.h"
#include "gamedata/demo/menus.h"
#include "screen_fixture.h"
#include "support/harness.h"

using testing_support::Harness;

namespace {

using MessageBox = ScreenFixture;
using TimedCaption = ScreenFixture;

constexpr std::string_view kText = "THE LEGION IS READY\nTO MARCH";

// Runs the box with scripted input; returns the screen as it stood at tick
// `look_at` and leaves the tick of the return in `returned_at`.
std::vector<uint8_t> run_box(Harness& h, uint32_t look_at, uint32_t& returned_at) {
  std::vector<uint8_t> shown;
  h.events.at(look_at, [&shown] { shown.assign(vga_screen, vga_screen + kPageSize); });
  show_message_box(kText);
  returned_at = current_tick();
  return shown;
}

TEST_F(MessageBox, BoxIsTheTextRectangleWidenedToThePromptAndGrownBySeven) {
  const Rect r = text_box_rect(kText, static_cast<int32_t>(text_width(gamedata::kDemoPrompt)), 1, 159, 99);
  EXPECT_EQ(message_box_rect(kText), (Rect{static_cast<int16_t>(r.x0 - 7), static_cast<int16_t>(r.y0 - 7),
                                           static_cast<int16_t>(r.x1 + 7), static_cast<int16_t>(r.y1 + 7)}));
  // An empty text is as wide as the prompt and one line tall.
  const int32_t half = static_cast<int32_t>(text_width(gamedata::kDemoPrompt)) / 2;
  EXPECT_EQ(message_box_rect("").x0, 159 - half - 7);
}

TEST_F(MessageBox, AKeyEndsItAndTheScreenIsRestored) {
  Harness h;
  fill_pattern();
  const std::vector<uint8_t> before = screen();
  h.events.key_at(5, SDLK_SPACE);
  uint32_t returned_at = 0;
  const std::vector<uint8_t> shown = run_box(h, 3, returned_at);
  EXPECT_EQ(returned_at, 7u);  // the key's frame, then one frame without a button
  EXPECT_EQ(screen(), before);
  EXPECT_EQ(text_colour, 15);

  const Rect box = message_box_rect(kText);
  ASSERT_EQ(shown.size(), kPageSize);
  auto shown_at = [&shown](int x, int y) { return shown[static_cast<size_t>(y * kScreenWidth + x)]; };
  EXPECT_EQ(shown_at(box.x0 + 10, box.y0), 15);
  EXPECT_EQ(shown_at(box.x0 + 10, box.y1), 0);
  EXPECT_EQ(shown_at(box.x0 + 3, box.y0 + 10), 8);  // the inner frame
  EXPECT_EQ(shown_at(box.x0 - 1, box.y0 + 10), before[static_cast<size_t>((box.y0 + 10) * kScreenWidth + box.x0 - 1)]);
  // back_buffer holds the covered rectangle.
  for (int y = box.y0; y <= box.y1; ++y)
    ASSERT_EQ(back_buffer[y * kScreenWidth + box.x0], before[static_cast<size_t>(y * kScreenWidth + box.x0)]);
}

TEST_F(MessageBox, APressCountsOnlyOnceReleasedAndAHeldButtonFirstLetsGo) {
  struct Case {
    const char* what;
    bool held_at_open;
    uint32_t down, up, returned_at;
  } cases[] = {
      {"click", false, 4, 9, 11},
      {"button held when the box opens, released at 3, clicked at 6", true, 6, 8, 10},
  };
  for (const Case& c : cases) {
    Harness h;
    if (c.held_at_open) {
      mouse_buttons = 1;
      h.events.mouse_button_at(3, SDL_BUTTON_LEFT, false, 10, 10);
    }
    h.events.mouse_button_at(c.down, SDL_BUTTON_LEFT, true, 10, 10);
    h.events.mouse_button_at(c.up, SDL_BUTTON_LEFT, false, 10, 10);
    show_message_box(kText);
    EXPECT_EQ(current_tick(), c.returned_at) << c.what;
    EXPECT_EQ(mouse_buttons, 0u) << c.what;
  }
}

TEST_F(MessageBox, AfterTheCloseItPresentsOneFrameAndIsRemoved) {
  Harness h;
  fill_pattern();
  const std::vector<uint8_t> before = screen();
  quit_requested = 1;
  show_message_box(kText);
  EXPECT_EQ(current_tick(), 1u);
  EXPECT_EQ(screen(), before);

  // A close while the box waits ends it in that frame.
  Harness h2;
  h2.events.close_at(6);
  show_message_box(kText);
  EXPECT_EQ(current_tick(), 7u);
  EXPECT_EQ(screen(), before);
}

TEST_F(MessageBox, ATextTallerThanTheScreenSavesAndRestoresOnlyItsRows) {
  Harness h;
  fill_pattern();
  const std::vector<uint8_t> before = screen();
  std::string tall;
  for (int i = 0; i < 40; ++i) tall += "LINE " + std::to_string(i) + "\n";
  const Rect box = message_box_rect(tall);
  EXPECT_LT(box.y0, 0);
  EXPECT_GT(box.y1, 199);
  h.events.key_at(2, SDLK_RETURN);
  show_message_box(tall);
  EXPECT_EQ(screen(), before);
}

// ---------------------------------------------------------------------------

constexpr uint16_t kCaption = gamedata::kStoryCaptions;

// The block a caption erases: from row 47 to the bottom of the body.
Rect caption_area() {
  const Rect r = text_box_rect(ds_string_at(kCaption + 2),
                               static_cast<int32_t>(text_width(ds_string_at(kCaption))), 0, 159, 99);
  return {r.x0, 47, r.x1, r.y1};
}

bool area_is(Rect a, uint8_t colour) {
  for (int y = a.y0; y <= a.y1; ++y)
    for (int x = a.x0; x <= a.x1; ++x)
      if (vga_screen[y * kScreenWidth + x] != colour) return false;
  return true;
}

TEST_F(TimedCaption, RunsItsTimeOrEndsOnAKeyOrTheClose) {
  struct Case {
    const char* what;
    uint32_t ticks;
    uint32_t key_at, close_at;  // 0: none
    int32_t result;
    uint32_t returned_at;
  } cases[] = {
      {"no time at all", 0, 0, 0, 0, 0},
      {"full time", 288, 0, 0, 0, 288},
      {"a key ends it after its frame", 288, 40, 0, -1, 41},
      {"the close ends it in its frame", 288, 0, 30, -1, 31},
  };
  for (const Case& c : cases) {
    Harness h;
    std::memset(vga_screen, 3, kPageSize);
    if (c.key_at) h.events.key_at(c.key_at, SDLK_x);
    if (c.close_at) h.events.close_at(c.close_at);
    std::vector<uint8_t> shown;
    h.events.at(1, [&shown] { shown.assign(vga_screen, vga_screen + kPageSize); });
    EXPECT_EQ(show_timed_caption(kCaption, c.ticks), c.result) << c.what;
    EXPECT_EQ(current_tick(), c.returned_at) << c.what;
    EXPECT_TRUE(area_is(caption_area(), 26)) << c.what << ": the area is erased";
    EXPECT_EQ(pixel(caption_area().x0 - 1, 60), 3) << c.what;
    EXPECT_EQ(draw_colour, 26);
    EXPECT_EQ(text_colour, 0);
    if (c.ticks) {
      int ink = 0;
      for (uint8_t p : shown) ink += p != 3;
      EXPECT_GT(ink, 100) << c.what << ": title and body were shown";
    }
  }
}

// Closing the window makes every later caption end at once: the ending shows
// its last caption even after a -1, and that must not hold the way out for
// seconds.
TEST_F(TimedCaption, AfterTheWindowIsClosedItEndsAtOnce) {
  Harness h;
  quit_requested = 1;
  EXPECT_EQ(show_timed_caption(kCaption, 360), -1);
  EXPECT_EQ(current_tick(), 0u);
  EXPECT_TRUE(area_is(caption_area(), 26));

  // A sequence whose window closes during its first caption.
  Harness h2;
  h2.events.close_at(10);
  uint32_t shown = 0;
  for (int k = 0; k < gamedata::kStoryCaptionCount; ++k) {
    show_timed_caption(static_cast<uint16_t>(kCaption + 4 * k), 216);
    ++shown;
  }
  EXPECT_EQ(shown, 19u);
  EXPECT_EQ(current_tick(), 11u);
}

TEST_F(TimedCaption, TheErasedBlockKeepsOutOfAProtectedTopPanel) {
  Harness h;
  std::memset(vga_screen, 3, kPageSize);
  top_panel_clip = 1;
  EXPECT_EQ(show_timed_caption(kCaption, 0), 0);
  const Rect a = caption_area();
  EXPECT_EQ(pixel(a.x0, 60), 3);
  EXPECT_EQ(pixel(a.x0, 61), 26);
  EXPECT_EQ(pixel(a.x0, a.y1), 26);
  EXPECT_EQ(pixel(a.x0, a.y1 + 1), 3);
}

}  // namespace
