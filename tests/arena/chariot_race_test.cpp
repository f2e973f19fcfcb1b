// Whole races under the harness on the demo world: scripted keys from the
// horse menu to the result.
#include "arena/chariot_race.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <vector>

#include "arena/chariot_race_result.h"
#include "arena/chariot_race_state.h"
#include "arena/race_pictures.h"
#include "engine/archive.h"
#include "engine/boxes.h"
#include "engine/display.h"
#include "engine/ds_image.h"
#include "engine/input.h"
#include "engine/menus.h"
#include "engine/random.h"
#include "support/demo_world_fixture.h"
#include "support/harness.h"
#include "world/campaign_state.h"

namespace {

using testing_support::save_screen_png;

class ChariotRace : public ::testing::Test {
 protected:
  void SetUp() override {
    testing_support::install_demo_world("chariot_race");
    seed_random(0xC0FFEE);
    ds_set_u16(kTurn, 9);
    ds_set_u16(kTreasury, 500);
  }
  void TearDown() override {
    reset_chariot_race_state();
    draw_target = vga_screen;
    std::memset(vga_screen, 0, kPageSize);  // the next suites start from a clear screen
    std::memset(back_buffer, 0, kPageSize);
    top_panel_clip = 0;
    clip_bottom = 199;
    testing_support::release_demo_world();
  }
  testing_support::Harness harness{200000};
};

// Buys the old nags, bets 10 and starts; the procession is cut short.
void start_a_race_with_a_bet(testing_support::ScriptedEvents& ev) {
  ev.key_at(20, 'o');          // old nags, 20
  ev.key_at(60, SDLK_RETURN);  // the notice
  ev.key_at(100, 'b');         // betting
  ev.key_at(140, 'r');         // raise to 10
  ev.key_at(180, 'd');
  ev.key_at(220, 's');         // start
  ev.key_at(400, ' ');         // ends the procession
  ev.key_at(500, ' ');
}

TEST_F(ChariotRace, ABetRaceRunsToItsEndAndPays) {
  auto& ev = harness.events;
  start_a_race_with_a_bet(ev);
  ev.at(15, [] { save_screen_png("race_cards"); });
  ev.at(40, [] { save_screen_png("race_notice"); });
  ev.at(150, [] { save_screen_png("race_betting"); });
  ev.at(520, [&ev] { ev.hold_key(SDL_SCANCODE_DOWN, true); });  // rein in all the way
  ev.at(1500, [] { save_screen_png("race_running"); });
  // The last frame: every rival home, the marker at its last frame. The first
  // frame presented after the race ends must be the race's own last frame,
  // its track drawn in back_buffer and copied whole to the screen, with no
  // result box over it yet.
  bool over_shown = false;
  int track_rows_shown = -1;
  for (uint32_t t = 1500; t < 20000; ++t)
    ev.at(t, [&over_shown, &track_rows_shown] {
      if (over_shown || ds_u16(kRaceOver) == 0) return;
      over_shown = true;
      save_screen_png("race_finished");
      track_rows_shown = 0;
      for (int y = 61; y <= 170; ++y)
        track_rows_shown += std::memcmp(vga_screen + y * kScreenWidth, back_buffer + y * kScreenWidth, kScreenWidth) == 0;
    });
  for (uint32_t t = 2000; t < 190000; t += 500) ev.key_at(t, SDLK_RETURN);  // result boxes and parade
  run_chariot_race();
  EXPECT_FALSE(ev.watchdog_fired());
  EXPECT_TRUE(over_shown) << "the race's last frame was shown";
  EXPECT_EQ(track_rows_shown, 110) << "the frame shown as the race ended was the race's last";
  save_screen_png("race_after");
  EXPECT_EQ(ds_u16(kRacesHeld), 1);
  EXPECT_EQ(ds_u16(kSpectaclesHeld), 1);
  EXPECT_EQ(ds_u16(kLastRaceTurn), 9);
  EXPECT_EQ(ds_u16(kRivalsTurn), 9);
  EXPECT_EQ(ds_u16(kWager), 10);
  EXPECT_EQ(ds_u16(kRaceOver), 0xFFFF);
  // Fourth: the horse and the wager stay spent, the odds lengthen.
  EXPECT_EQ(ds_u16(kRacesWon), 0);
  EXPECT_EQ(ds_u16(kTreasury), 500 - 20 - 10);
  EXPECT_EQ(ds_u8(kGradeOdds), 5);
  const uint16_t frames[4] = {1064, 1064, 1064, 1065};  // the rivals level at top speed
  for (int i = 0; i < 4; ++i) EXPECT_EQ(chariot_word(kFinishFrames, i), frames[i]) << i;
  EXPECT_EQ(rng_state_a, 30263);
  EXPECT_EQ(rng_state_b, 36333);
}

TEST_F(ChariotRace, WhippingAllTheWayOverturnsAndCrashesOut) {
  auto& ev = harness.events;
  start_a_race_with_a_bet(ev);
  ev.at(520, [&ev] { ev.hold_key(SDL_SCANCODE_UP, true); });
  // Pictures from the moment the crash ending takes the chariots off: its
  // first phase, the driver by the wreck, and the result's box after it.
  uint32_t ending = 0;
  for (uint32_t t = 600; t < 20000; ++t)
    ev.at(t, [&ending, t] {
      if (ending == 0 && Chariot(kPlayerChariot).active() == 0) ending = t;
      if (ending == 0) return;
      if (t == ending + 100) save_screen_png("race_crash_phase1");
      if (t == ending + 7 * 45) save_screen_png("race_crash_phase2");
      if (t == ending + 1000) save_screen_png("race_crash_result");
    });
  for (uint32_t t = 2000; t < 190000; t += 500) ev.key_at(t, SDLK_RETURN);  // the result's box
  ds_set_u8(kRatingBase, 85);
  int unrest[kProvinceCount];
  for (int p = 0; p < kProvinceCount; ++p) unrest[p] = Province(p).unrest();
  run_chariot_race();
  EXPECT_FALSE(ev.watchdog_fired());
  EXPECT_NE(ending, 0u);
  EXPECT_EQ(Chariot(kPlayerChariot).active(), 0);
  EXPECT_EQ(chariot_word(kFinishFrames, kPlayerChariot), 0xFFFF);
  EXPECT_EQ(ds_u16(kTreasury), 500 - 20 - 10);
  EXPECT_EQ(ds_u8(kRatingBase), 85) << "crashed out: the rating base stays";
  EXPECT_EQ(ds_u8(kGradeOdds), 5) << "the old nags' odds stay at their longest";
  EXPECT_EQ(parade_record.runs, 0);
  EXPECT_EQ(rng_state_a, 26333);
  EXPECT_EQ(rng_state_b, 56381);
  // Unfinished chariots place by their distance in the lap, so the crashed
  // player can come first; else the winning rival's home calms down. No
  // other province changes.
  const int winner = place_chariots()[0];
  const int home = winner == kPlayerChariot ? -1 : Chariot(winner).driver();
  for (int p = 0; p < kProvinceCount; ++p)
    EXPECT_EQ(Province(p).unrest(), p == home ? std::max(unrest[p], 11) - 10 : unrest[p]) << p;
}

// The betting screen: the race's menus in a picture panel on the left, the
// status panels on the right. The betting line's fill keeps inside the left
// panel's frame, no label crosses the panel's rule, and the two panels stand
// level.
TEST_F(ChariotRace, TheBettingScreenKeepsItsPanelsWholeAndLevel) {
  testing_support::load_panel_banks();
  auto& ev = harness.events;
  ev.key_at(20, 'o');
  ev.key_at(60, SDLK_RETURN);
  ev.key_at(100, 'b');
  ev.key_at(120, 'r');
  ev.mouse_move_at(110, 100, 20);  // the pointer over the header
  std::vector<uint8_t> shown;
  ev.at(150, [&shown] {
    shown.assign(vga_screen, vga_screen + kPageSize);
    save_screen_png("race_betting_panels");
  });
  ev.key_at(160, 'd');
  ev.key_at(200, 'l');
  ev.key_at(240, 'y');
  run_chariot_race();
  EXPECT_FALSE(ev.watchdog_fired());
  ASSERT_EQ(shown.size(), kPageSize);
  EXPECT_EQ(ds_u16(kWager), 10) << "the line shows a bet";
  // The left panel alone where the betting menu draws it: every pixel of its
  // frame, studs and rule is on the screen as drawn.
  constexpr uint8_t kUnpainted = 250;
  std::memset(back_buffer, kUnpainted, kPageSize);
  draw_target = back_buffer;
  draw_picture_panel(MenuDescriptor(kBettingMenu).x0(), MenuDescriptor(kBettingMenu).y0());
  draw_target = vga_screen;
  int changed = 0, first_changed = -1;
  for (size_t k = 0; k < kPageSize; ++k) {
    const uint8_t drawn = back_buffer[k];
    if (drawn == kUnpainted || drawn == kPanelFill || shown[k] == drawn) continue;
    if (changed++ == 0) first_changed = static_cast<int>(k);
  }
  EXPECT_EQ(changed, 0) << "first at " << first_changed % kScreenWidth << "," << first_changed / kScreenWidth;
  // Level: the first row under the header where each half of the screen
  // shows more than the race's ground (colour 17).
  auto top = [&shown](int x0, int x1) {
    for (int y = 61; y < kScreenHeight; ++y)
      for (int x = x0; x <= x1; ++x)
        if (shown[static_cast<size_t>(y * kScreenWidth + x)] != 17) return y;
    return -1;
  };
  EXPECT_EQ(top(0, 159), top(160, 319));
  testing_support::release_panel_banks();
}

TEST_F(ChariotRace, LeavingTheHorseMenuSpendsNothing) {
  auto& ev = harness.events;
  ev.key_at(20, 'l');
  ev.key_at(60, 'y');
  ev.key_at(100, SDLK_RETURN);
  ev.key_at(140, SDLK_ESCAPE);
  run_chariot_race();
  EXPECT_FALSE(ev.watchdog_fired());
  EXPECT_EQ(ds_u16(kTreasury), 500);
  EXPECT_EQ(ds_u16(kRacesHeld), 0);
}

TEST_F(ChariotRace, TheTriumphParadeDrivesByAndStands) {
  Archive archive;
  ASSERT_TRUE(open_archive(archive, "MRACE"));
  ASSERT_TRUE(load_race_pictures(archive));
  close_archive(archive);
  harness.events.at(700, [] { save_screen_png("race_parade"); });
  harness.events.at(1500, [] { save_screen_png("race_parade_standing"); });
  run_chariot_parade(1);
  EXPECT_FALSE(harness.events.watchdog_fired());
  free_race_pictures();
  EXPECT_EQ(race_pictures_loaded, 0);
  run_chariot_parade(0);  // without pictures: nothing
}

}  // namespace
