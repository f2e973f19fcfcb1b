// The intro on the demo world under the virtual clock: the order of its
// pictures, lines and captions, a key at each stage, the window closed in
// each stage, and a game directory without "MINIT".
#include <gtest/gtest.h>

#include <SDL.h>

#include <cstring>
#include <string>

#include "campaign/intro.h"
#include "campaign/story_screens.h"
#include "engine/clock.h"
#include "engine/ds_image.h"
#include "engine/game_files.h"
#include "engine/text.h"
#include "story_fixture.h"
#include "support/harness.h"

namespace {

using testing_support::Harness;
using IntroTest = StoryFixture;

constexpr uint32_t kLineAt(int k) { return kIntroLinesStart + kIntroLineTicks * static_cast<uint32_t>(k); }
// The caption slots begin once the title ends, each lasting kIntroCaptionTicks.
constexpr uint32_t kCaptionAt(int k) { return kIntroTitleEnd + kIntroCaptionTicks * static_cast<uint32_t>(k); }
// The closing text starts in the slot just after the last caption.
constexpr uint32_t kClosingAt = kCaptionAt(kIntroCaptionCount);

// Line k's text is found through a table of two-byte pointers at kIntroLines.
std::string_view line(int k) { return ds_string_at(static_cast<uint16_t>(kIntroLines + 2 * k)); }
bool line_shown(const StoryFixture::Frame& f, int k, Rect covered = {0, 0, -1, -1}) {
  // Lines are checked as a left column, with line k at y 5 + 11k. A caller may pass a rect to set
  // aside pixels that something else covers.
  return StoryFixture::text_shown(f, line(k), 5, 5 + 11 * k, 6, false, covered);  // the demo font's pitch
}
bool caption_shown(const StoryFixture::Frame& f, int k) {
  return StoryFixture::text_shown(f, ds_string_at(story_caption(k)), 159, 47, 1, true);
}
bool closing_shown(const StoryFixture::Frame& f) {
  const std::string_view text = ds_string_at(kIntroClosingText);
  // The y position comes from text_box_rect, so the check follows wherever the text box places the
  // closing text vertically.
  return StoryFixture::text_shown(f, text, 159, text_box_rect(text, 0, 0, 159, 99).y0, 15, true);
}

TEST_F(IntroTest, WithoutKeysThePicturesLinesCaptionsAndClosingTextFollowInTime) {
  Harness h;
  Frame founder, two_lines, all_lines, title, closing;
  Frame captions[kIntroCaptionCount];
  capture_at(h, kIntroLinesStart - 4, founder);
  capture_at(h, kLineAt(1) + 10, two_lines);
  capture_at(h, kIntroTitleStart - 4, all_lines);
  capture_at(h, kIntroTitleStart + 100, title);
  h.events.at(kIntroTitleStart + 100, [] { testing_support::save_screen_png("intro_title"); });
  h.events.at(kLineAt(7) + 10, [] { testing_support::save_screen_png("intro_lines"); });
  for (int k = 0; k < kIntroCaptionCount; ++k) capture_at(h, kCaptionAt(k) + 100, captions[k]);
  h.events.at(kCaptionAt(0) + 100, [] { testing_support::save_screen_png("intro_caption"); });
  capture_at(h, kClosingAt + 100, closing);
  // Starts at kNoSong so the check also fails if the event never fires.
  uint32_t song_during = kNoSong;
  h.events.at(kClosingAt + 100, [&song_during] { song_during = current_song; });

  run_intro();

  // With no keys, the intro runs its full length: the closing slot plus kIntroClosingTicks.
  EXPECT_EQ(current_tick(), kClosingAt + kIntroClosingTicks);
  EXPECT_FALSE(line_shown(founder, 0));
  EXPECT_TRUE(line_shown(two_lines, 0) && line_shown(two_lines, 1));
  EXPECT_FALSE(line_shown(two_lines, 2));
  for (int k = 0; k < kIntroLineCount; ++k) EXPECT_TRUE(line_shown(all_lines, k)) << k;

  // The title over the world picture, which back_buffer keeps.
  Archive minit;
  ASSERT_TRUE(open_archive(minit, "MINIT"));
  SpriteImage picture;
  ASSERT_TRUE(load_sprite(picture, minit, "title.vtp"));
  close_archive(minit);
  // The expected title frame is back_buffer with the picture drawn at (0, 64). draw_target is
  // pointed at the copy and then set back to vga_screen, so later drawing still reaches the
  // screen.
  Frame expected(back_buffer, back_buffer + kPageSize);
  draw_target = expected.data();
  draw_frame(picture.frame, 0, 64);
  draw_target = vga_screen;
  EXPECT_EQ(title, expected);
  // Shows that the picture changed at least one pixel of the kept background.
  EXPECT_NE(title, Frame(back_buffer, back_buffer + kPageSize));

  for (int k = 0; k < kIntroCaptionCount; ++k) {
    EXPECT_TRUE(caption_shown(captions[k], k)) << k;
    if (k + 1 < kIntroCaptionCount) {
      EXPECT_FALSE(caption_shown(captions[k], k + 1)) << k;
    }
  }
  EXPECT_TRUE(closing_shown(closing));
  testing_support::save_screen_png("intro_closing");
  // Song 0 plays during the closing text, and no song is left playing once the intro returns.
  EXPECT_EQ(song_during, 0u);
  EXPECT_EQ(current_song, kNoSong);
  EXPECT_TRUE(palette_restored());
  EXPECT_FALSE(quit_requested);
}

// A caption erases what it drew when its time is up; the next one stands on
// the same panel, its decoration whole.
TEST_F(IntroTest, EveryCaptionStandsOnTheWholePanel) {
  Harness h;
  Frame captions[kIntroCaptionCount];
  for (int k = 0; k < kIntroCaptionCount; ++k) capture_at(h, kCaptionAt(k) + 100, captions[k]);
  h.events.at(kCaptionAt(kIntroCaptionCount - 1) + 100, [] { testing_support::save_screen_png("intro_last_caption"); });
  run_intro();
  for (int k = 0; k < kIntroCaptionCount; ++k) {
    const std::pair<int, int> off = off_the_panel(captions[k], story_caption(k));
    EXPECT_EQ(off, std::make_pair(-1, -1)) << "caption " << k;
  }
}

TEST_F(IntroTest, AKeyAtAnyStageGoesToTheClosingTextWithTheMusicPlaying) {
  struct Case {
    const char* stage;
    uint32_t key_at;
  } cases[] = {
      {"the first picture", 100},
      {"the third line", kLineAt(2) + 40},
      {"the picture after the lines", 2000},
      {"the title", kIntroTitleStart + 100},
      {"the captions", kCaptionAt(3) + 10},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.stage);
    // Clears the screen each round so a previous round's closing text cannot satisfy the check.
    std::memset(vga_screen, 0, kPageSize);
    Harness h;
    h.events.key_at(c.key_at, SDLK_SPACE);
    Frame after;
    capture_at(h, c.key_at + 10, after);
    uint32_t song_after = kNoSong;
    h.events.at(c.key_at + 10, [&song_after] { song_after = current_song; });
    run_intro();
    // A key at tick t starts the closing text at t + 1; for example, a key at 100 ends the intro
    // at 101 + kIntroClosingTicks.
    EXPECT_EQ(current_tick(), c.key_at + 1 + kIntroClosingTicks);
    EXPECT_TRUE(closing_shown(after));
    EXPECT_EQ(song_after, 0u);
    EXPECT_EQ(current_song, kNoSong);
    EXPECT_TRUE(palette_restored());
  }
}

TEST_F(IntroTest, AKeyWhileALineWaitsDrawsTheRestAtOnce) {
  Harness h;
  const uint32_t key_at = kLineAt(2) + 40;
  h.events.key_at(key_at, SDLK_RETURN);
  Frame after;
  capture_at(h, key_at + 10, after);
  run_intro();
  // The closing panel covers the lines' right ends.
  const Rect panel{kStoryPanelX, kStoryPanelY, kStoryPanelX + 146, kStoryPanelY + 113};
  for (int k = 0; k < kIntroLineCount; ++k) EXPECT_TRUE(line_shown(after, k, panel)) << k;
}

TEST_F(IntroTest, AKeyInTheFirstPictureLeavesOutTheTitleAndTheCaptions) {
  Harness h;
  Frame before, after;
  capture_at(h, 90, before);
  capture_at(h, 110, after);
  h.events.key_at(100, 'x');
  run_intro();
  // Only the closing panel is drawn over the founder's picture.
  for (int y = 0; y < kStoryPanelY; ++y)
    for (int x = 0; x < kScreenWidth; ++x) ASSERT_EQ(at(after, x, y), at(before, x, y)) << x << "," << y;
  EXPECT_FALSE(caption_shown(after, 0));
}

TEST_F(IntroTest, ASecondKeyEndsTheClosingText) {
  Harness h;
  h.events.key_at(100, SDLK_SPACE);
  h.events.key_at(400, SDLK_SPACE);
  run_intro();
  // The second key, at 400, ends the intro one tick later.
  EXPECT_EQ(current_tick(), 401u);
}

TEST_F(IntroTest, ClosingTheWindowInAnyStageEndsItAtOnce) {
  const uint32_t close_ticks[] = {100, kLineAt(2) + 40, 2000, kIntroTitleStart + 100, kCaptionAt(3) + 10,
                                  kClosingAt + 100};
  for (uint32_t close_at : close_ticks) {
    SCOPED_TRACE(close_at);
    Harness h;
    h.events.close_at(close_at);
    run_intro();
    // Closing the window at tick t makes the intro return at t + 1, in whatever stage it was.
    EXPECT_EQ(current_tick(), close_at + 1);
    EXPECT_TRUE(quit_requested);
    EXPECT_EQ(current_song, kNoSong);
    EXPECT_TRUE(palette_restored());
  }
}

TEST_F(IntroTest, WithoutTheArchiveNothingIsTouched) {
  // A fresh directory with no MINIT archive makes the intro return before the clock moves.
  set_game_dir(testing_support::make_temp_dir("intro_without_minit"));
  Harness h;
  current_song = 4;  // what some earlier screen left playing
  // Fills the screen with 7 so any drawing would show up in the comparison below.
  std::memset(vga_screen, 7, kPageSize);
  run_intro();
  EXPECT_EQ(current_tick(), 0u);
  EXPECT_EQ(current_song, 4u);
  EXPECT_EQ(Frame(vga_screen, vga_screen + kPageSize), Frame(kPageSize, 7));
  EXPECT_TRUE(palette_restored());
}

}  // namespace
