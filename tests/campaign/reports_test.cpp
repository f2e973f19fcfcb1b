/*
 * Tests of the army and province report panels on the demo world, plus the helpers that turn a
 * province's numbers into a mood and a training level into a rating. Each test scripts the virtual
 * clock's events through the Harness (frame captures, key presses, cursor moves, window close)
 * before the report is called, because the report runs to its end inside that one call. The screen
 * is filled with colour 3 first, so a full count of 3s afterwards shows the report put back
 * everything it covered. Captured frames are copied back into vga_screen before saving or hashing,
 * since those helpers read the screen itself.
 */
#include "world/reports.h"
#include "world/report_rows.h"

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "world/campaign_state.h"
#include "engine/clock.h"
#include "engine/display.h"
#include "engine/fonts.h"
#include "engine/input.h"
#include "engine/text.h"
#include "support/demo_world_fixture.h"
#include "support/harness.h"

namespace {

using Screen = std::vector<uint8_t>;
// A copy of the whole visible page, taken at the moment of the call.
Screen screen() { return Screen(vga_screen, vga_screen + kPageSize); }
// Pixels are stored row by row, kScreenWidth bytes per row, so (x, y) sits at y * kScreenWidth +
// x.
uint8_t at(const Screen& s, int x, int y) { return s[static_cast<size_t>(y) * kScreenWidth + static_cast<size_t>(x)]; }

class Reports : public ::testing::Test {
 protected:
  void SetUp() override {
    testing_support::install_demo_world("reports");
    std::memset(vga_screen, 3, kPageSize);
    // Parks the cursor in the bottom-right corner at tick 0, away from the pixels the checks read.
    harness.events.mouse_move_at(0, 319, 199);  // the cursor out of the way of the checks
  }
  void TearDown() override { testing_support::release_demo_world(); }
  // A frame captured at `tick`, and the panel dismissed by keys at the given
  // ticks. Events are all scripted before the report runs.
  Screen run(void (*report)(), uint32_t capture_tick, std::initializer_list<uint32_t> keys) {
    // Stays empty if the report ends before capture_tick, which is why callers assert that it is
    // not empty. The lambda holds a reference to this local, which is only safe because report()
    // finishes inside this call.
    Screen captured;
    harness.events.at(capture_tick, [&captured] { captured = screen(); });
    for (uint32_t k : keys) harness.events.key_at(k, SDLK_SPACE);
    report();
    return captured;
  }
  testing_support::Harness harness{400};
};

TEST_F(Reports, ArmyReportWithNoArmyDrawsNothingAndDoesNotWait) {
  // With every army slot typed kNone, the report returns at tick 0 without drawing or waiting for
  // a key.
  for (int k = 0; k < kArmyCount; ++k) Army(k).set_type(kNone);
  show_army_report();
  EXPECT_EQ(current_tick(), 0u);
  EXPECT_EQ(std::count(vga_screen, vga_screen + kPageSize, 3), static_cast<long>(kPageSize));
}

TEST_F(Reports, ArmyReportOfTwelveArmiesInAFontEightHigh) {
  for (int k = 0; k < kLegionCount; ++k) {
    Army(k).set_type(static_cast<uint8_t>(k % 3));
    Army(k).set_position(static_cast<uint8_t>(k));
    Army(k).set_fleet(kNone);
  }
  // Bytes 6 and 7 of the current font are its height and row gap.
  ds_set_u8(kCurrentFont + 6, 8);  // height 8, gap 2: the panel is 134 rows, 33..167
  ds_set_u8(kCurrentFont + 7, 2);
  Screen shown = run(show_army_report, 5, {10});
  ASSERT_FALSE(shown.empty());
  // The four probes on each axis fix the panel's edges: rows 33 to 167 and columns 2 to 317.
  EXPECT_EQ(at(shown, 160, 32), 3);
  EXPECT_NE(at(shown, 160, 33), 3);
  EXPECT_NE(at(shown, 160, 167), 3);
  EXPECT_EQ(at(shown, 160, 168), 3);
  EXPECT_EQ(at(shown, 1, 100), 3);
  EXPECT_NE(at(shown, 2, 100), 3);
  EXPECT_NE(at(shown, 317, 100), 3);
  EXPECT_EQ(at(shown, 318, 100), 3);
  // Restored afterwards.
  EXPECT_EQ(std::count(vga_screen, vga_screen + kPageSize, 3), static_cast<long>(kPageSize));
}

TEST_F(Reports, ArmyReportEndsAtOnceWhenTheWindowCloses) {
  harness.events.close_at(4);
  show_army_report();
  EXPECT_EQ(quit_requested, 1);
  EXPECT_LT(current_tick(), 10u);
  EXPECT_EQ(std::count(vga_screen, vga_screen + kPageSize, 3), static_cast<long>(kPageSize));
}

TEST_F(Reports, DemoArmyReportAsAPicture) {
  std::memset(vga_screen, 0, kPageSize);
  Screen armies = run(show_army_report, 5, {10});
  // The frame goes back on screen because save_screen_png and screen_hash_is both read vga_screen.
  std::copy(armies.begin(), armies.end(), vga_screen);
  testing_support::save_screen_png("army_report_demo");
  EXPECT_TRUE(testing_support::screen_hash_is(0xEE1A85B6D1525618ull, "army_report_demo"));
}

TEST_F(Reports, DemoProvinceReportAsPictures) {
  // Gives the first 17 provinces statuses that cycle through 1, 2, 3, 4.
  for (int p = 0; p < 17; ++p) Province(p).set_status(static_cast<uint8_t>(1 + p % 4));
  std::memset(vga_screen, 0, kPageSize);
  Screen first, second;
  // Page one is captured at tick 5, the key at 10 turns the page, page two is captured at 15, and
  // the key at 20 closes the report.
  harness.events.at(5, [&first] { first = screen(); });
  harness.events.key_at(10, SDLK_SPACE);
  harness.events.at(15, [&second] { second = screen(); });
  harness.events.key_at(20, SDLK_SPACE);
  show_province_report();
  std::copy(first.begin(), first.end(), vga_screen);
  testing_support::save_screen_png("province_report_demo_page1");
  EXPECT_TRUE(testing_support::screen_hash_is(0x2967815DE49D4BC4ull, "province_report_demo_page1"));
  std::copy(second.begin(), second.end(), vga_screen);
  testing_support::save_screen_png("province_report_demo_page2");
  EXPECT_TRUE(testing_support::screen_hash_is(0x1569ED7B9093BA7Cull, "province_report_demo_page2"));
}

// Romans: the first `n` provinces of the report's order.
void make_roman(int n) {
  for (int p = 0; p < kProvinceCount; ++p) Province(p).set_status(0);
  // kProvinceReportOrder is a byte table of province numbers in report order, so the first n
  // entries become the Roman ones.
  for (int i = 0; i < n; ++i) Province(ds_u8(static_cast<uint16_t>(kProvinceReportOrder + i))).set_status(1);
}

TEST_F(Reports, ProvinceReportOfFourteenHasOnePage) {
  make_roman(14);
  // The capture at tick 50 never fires because a single page ends at the first key; only the
  // restore is checked here.
  run(show_province_report, 50, {10, 20});
  EXPECT_LT(current_tick(), 20u);  // the first key ended it
  EXPECT_EQ(std::count(vga_screen, vga_screen + kPageSize, 3), static_cast<long>(kPageSize));
}

TEST_F(Reports, ProvinceReportOfFifteenShowsTheFifteenthOnTheSecondPage) {
  make_roman(15);
  Screen second = run(show_province_report, 15, {10, 20});
  EXPECT_EQ(std::count(vga_screen, vga_screen + kPageSize, 3), static_cast<long>(kPageSize));
  ASSERT_FALSE(second.empty());
  // Demo font: h 9, s 11; 14 rows give a panel from row 5 to 176, rows from
  // y0 = 33 and the prompt at 163.
  const int h = 9, y0 = 33, prompt_y = 163;
  // Builds the expected second page by drawing the 15th province's row alone at y0, in colour 0,
  // on a background of 26. The region check therefore also requires the rest of the page's
  // interior to be 26.
  std::memset(vga_screen, 26, kPageSize);
  text_colour = 0;
  draw_province_row(ds_u8(static_cast<uint16_t>(kProvinceReportOrder + 14)), y0);
  for (int y = y0; y <= prompt_y; ++y)
    for (int x = 30; x <= 289; ++x)
      ASSERT_EQ(at(second, x, y), vga_screen[y * kScreenWidth + x]) << x << "," << y;
  // At least one colour-0 pixel in the row's band shows that the row's text was really drawn.
  EXPECT_GT(std::count(second.begin() + y0 * kScreenWidth, second.begin() + (y0 + h) * kScreenWidth, 0), 0);
}

// The province rows put the status word at x 96 and the mood at x 142.
TEST_F(Reports, StatusWordsEndBeforeTheMoodColumn) {
  for (int status = 0; status < 5; ++status) {
    const std::string_view word = ds_string_at(static_cast<uint16_t>(kStatusWords + 2 * status));
    // Each status word is reached through a two-byte pointer table. Drawn from x 96, it has to end
    // before x 142.
    EXPECT_LT(96 + text_width(word), 142) << word;
  }
}

TEST(ReportWords, MoodAndRating) {
  // Clears the whole image, so every field of province 7 that the loop does not set reads zero.
  std::memset(ds_image, 0, kImageSize);
  struct Mood {
    int8_t margin, loyalty, unrest;
    int expected;
  } moods[] = {{0, 0, 30, 0}, {10, 60, -50, 3}, {0, 24, 0, 0}, {0, 25, 0, 1}, {10, 64, 0, 2}, {0, 99, 24, 3}};
  for (const Mood& m : moods) {
    Province(7).set_revolt_margin(m.margin);
    Province(7).set_loyalty(m.loyalty);
    Province(7).set_unrest(m.unrest);
    EXPECT_EQ(province_mood(7), m.expected) << int{m.margin} << " " << int{m.loyalty} << " " << int{m.unrest};
  }
  // The rating rises at training 25, 50 and 75 and stays at 3 above that, so 24 gives 0 and 99
  // gives 3.
  const std::pair<uint8_t, int> ratings[] = {{0, 0}, {24, 0}, {25, 1}, {50, 2}, {75, 3}, {99, 3}};
  for (auto [training, rating] : ratings) EXPECT_EQ(training_rating(training), rating) << int{training};
}

}  // namespace
