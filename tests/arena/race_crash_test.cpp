// The player's crash under the harness: the crashing frames, the rivals that
// leave the screen, and the crash ending with its coin, phases and Esc.
#include <gtest/gtest.h>

#include <cstring>

#include "arena/chariot_race.h"
#include "arena/chariot_race_setup.h"
#include "arena/chariot_race_state.h"
#include "arena/race_crash.h"
#include "arena/race_drawing.h"
#include "arena/race_step.h"
#include "arena/sprite_trees.h"
#include "engine/archive.h"
#include "engine/clock.h"
#include "engine/display.h"
#include "engine/ds_image.h"
#include "engine/input.h"
#include "engine/random.h"
#include "gamedata/colour_sets.h"
#include "music/music.h"
#include "support/demo_world_fixture.h"
#include "support/harness.h"

namespace {

constexpr int kStraightUnit = 100;
constexpr int kPlayerX = 140;

class RaceCrash : public ::testing::Test {
 protected:
  void SetUp() override {
    testing_support::install_demo_world("race_crash");
    Archive archive;
    ASSERT_TRUE(open_archive(archive, "MRACE"));
    ASSERT_TRUE(load_sprite_bank(race_banks.race_sprites, archive, ds_text(kRaceSpritesName)));
    ASSERT_TRUE(load_sprite_bank(race_banks.crash_sprites, archive, ds_text(kCrashSpritesName)));
    close_archive(archive);
    for (int i = 0; i < kChariotCount; ++i) {
      int counter = 0;
      init_sprite_tree(chariot_word(kChariotTrees, i), chariot_word(kTreeSpriteBases, i), counter);
      Chariot(i).set_active(0xFFFF);
    }
    ds_set_u8(kLeaderLaps, 255);
    place_chariots_on_grid();
    build_track_path(track_path);
    scatter_race_dust();
    ds_set_u16(kRaceFrame, 100);
    ds_set_u16(kRaceOver, 0);
    for (int i = 0; i < kChariotCount; ++i) at_unit(i, kStraightUnit);
    set_chariot_x(kPlayerChariot, kPlayerX);
    // The player went over a while ago: the crash picture shows, not the car.
    const Chariot p(kPlayerChariot);
    p.set_state(kStateCrashing);
    p.set_command(kStateCrashing);
    p.set_speed(60);
    const uint16_t tree = chariot_word(kChariotTrees, kPlayerChariot);
    TreeNode(tree_sibling(tree, 1)).set_visible(0);
    TreeNode(tree_sibling(tree, 3)).set_visible(0xFFFF);
    current_song = 3;
  }
  void TearDown() override {
    reset_chariot_race_state();
    current_song = kNoSong;
    draw_target = vga_screen;
    std::memset(vga_screen, 0, kPageSize);
    std::memset(back_buffer, 0, kPageSize);
    top_panel_clip = 0;
    clip_bottom = 199;
    testing_support::release_demo_world();
  }

  static void at_unit(int i, int unit) {
    Chariot(i).set_lap_distance(static_cast<uint16_t>(unit * kUnitDistance));
    ds_set_u16(static_cast<uint16_t>(kLapUnitsTable + 4 * i), static_cast<uint16_t>(unit));
    ds_set_u16(static_cast<uint16_t>(kLapUnitsTable + 4 * i + 2), static_cast<uint16_t>(unit));
  }
  static void rivals_off_the_race() {
    for (int i = 0; i < kPlayerChariot; ++i) Chariot(i).set_active(0);
  }
  // A seed whose first raw draw has bit 15 as asked: the crash ending's coin.
  static void seed_for_coin(bool heads) {
    for (uint64_t seed = 1;; ++seed) {
      seed_random(seed);
      if (((random_raw() & 0x8000) != 0) == heads) {
        seed_random(seed);
        return;
      }
    }
  }
  static uint32_t generator() { return rng_state_a | (uint32_t{rng_state_b} << 16); }
  static uint32_t generator_after(int draws) {
    const uint16_t a = rng_state_a, b = rng_state_b;
    for (int n = 0; n < draws; ++n) random_raw();
    const uint32_t after = generator();
    rng_state_a = a;
    rng_state_b = b;
    return after;
  }
  // Runs one race frame and returns the ticks it took.
  static uint32_t timed_frame() {
    const uint32_t start = current_tick();
    run_race_frame();
    return current_tick() - start;
  }

  testing_support::Harness harness{20000};
};

TEST_F(RaceCrash, CrashingFramesDrawTheSpeedUpThenTheSteer) {
  // Under 24 crashing frames a player at 70 or slower draws a speed-up, then
  // the steer; a faster one slows by 5 and draws only the steer.
  rivals_off_the_race();
  for (int speed : {20, 70, 71, 120}) {
    const Chariot p(kPlayerChariot);
    p.set_speed(static_cast<uint8_t>(speed));
    p.set_crash_counter(0);
    set_chariot_x(kPlayerChariot, kPlayerX);
    seed_random(77);
    const bool slow = speed <= 70;
    const int speed_up = slow ? random_below(10) : 0;
    const bool right = (random_raw() & 0x8000) != 0;
    const uint32_t expected = generator();
    seed_random(77);
    run_race_frame();
    EXPECT_EQ(generator(), expected) << speed;
    EXPECT_EQ(p.speed(), slow ? speed + speed_up + 10 : speed - 5) << speed;
    EXPECT_EQ(chariot_x(kPlayerChariot), kPlayerX + (right ? 2 : -2)) << speed;
    EXPECT_EQ(p.crash_counter(), 1);
    EXPECT_NE(p.active(), 0);
  }
}

TEST_F(RaceCrash, RivalsOffScreenLeaveAndTheEndingWaitsForTheLastOnScreen) {
  Chariot(kPlayerChariot).set_crash_counter(23);
  at_unit(1, kStraightUnit + 40);  // far ahead: off the top of the screen
  at_unit(2, kStraightUnit + 40);
  run_race_frame();
  for (int i : {1, 2}) {
    EXPECT_EQ(Chariot(i).active(), 0) << i;
    EXPECT_EQ(Chariot(i).state(), kStateFinished) << i;
    EXPECT_EQ(Chariot(i).command(), 7) << i;
  }
  EXPECT_NE(Chariot(0).active(), 0) << "level with the player, still on screen";
  EXPECT_NE(Chariot(kPlayerChariot).active(), 0) << "no ending while a rival is on screen";
  EXPECT_EQ(Chariot(kPlayerChariot).command(), 10);
  EXPECT_EQ(ds_u16(kRaceOver), 0);
  at_unit(0, kStraightUnit + 40);
  run_race_frame();
  EXPECT_EQ(Chariot(0).active(), 0);
  EXPECT_EQ(Chariot(kPlayerChariot).active(), 0) << "the ending ran";
  EXPECT_EQ(ds_u16(kRaceOver), 0xFFFF);
}

TEST_F(RaceCrash, TheEndingPlaysThreePhasesByTheCoin) {
  // Steps at y 100: phase 1 (141 - 100) / 2 + 15 = 35; phase 2 28 or 26;
  // phase 3 until the driver reaches row 23 from the demo's last offsets:
  // heads from row 144 (61 steps), tails from row 135 (56 steps).
  struct Case {
    bool heads;
    int steps;
    const char* png;
  };
  for (Case c : {Case{true, 35 + 28 + 61, "race_crash_heads"}, Case{false, 35 + 26 + 56, "race_crash_tails"}}) {
    SetUp();
    rivals_off_the_race();
    Chariot(kPlayerChariot).set_crash_counter(23);
    seed_for_coin(c.heads);
    const uint32_t expected = generator_after(1);
    harness.events.at(current_tick() + 7 * (35 + 12) + 3, [&c] { testing_support::save_screen_png(c.png); });
    EXPECT_EQ(timed_frame(), static_cast<uint32_t>(7 * c.steps)) << c.png;
    EXPECT_EQ(generator(), expected) << "the coin is the ending's one draw";
    for (int i = 0; i < kChariotCount; ++i) EXPECT_EQ(Chariot(i).active(), 0) << i;
    EXPECT_EQ(TreeNode(tree_sibling(chariot_word(kChariotTrees, kPlayerChariot), 3)).visible(), 0);
    EXPECT_EQ(current_song, kNoSong);
    EXPECT_EQ(ds_u16(kRaceOver), 0xFFFF);
    EXPECT_EQ(top_panel_clip, 0);
    EXPECT_EQ(clip_bottom, 199);
    EXPECT_EQ(draw_target, vga_screen);
    // The last picture stays on the track: with heads the wreck left where
    // the driver dragged it (frame 29 at x, y + 36), with tails no wreck.
    const uint8_t floor = vga_screen[(100 + 10) * kScreenWidth + kPlayerX - 9];
    EXPECT_EQ(floor == gamedata::demo_colour_index(gamedata::kDemoPictureSet, 8), c.heads) << c.png;
    testing_support::save_screen_png(std::string(c.png) + "_end");
    TearDown();
  }
}

TEST_F(RaceCrash, EscOrAClosedWindowCutsTheEndingShort) {
  // At tick 100, in phase 1's step 14 (ticks 98..104): Esc lets that step
  // finish; a closed window ends it at once.
  struct Case {
    bool close;
    uint32_t ticks;
  };
  for (Case c : {Case{false, 7 * 15}, Case{true, 101}}) {
    SetUp();
    rivals_off_the_race();
    Chariot(kPlayerChariot).set_crash_counter(23);
    seed_for_coin(true);
    const uint32_t start = current_tick();
    if (c.close) harness.events.close_at(start + 100);
    else harness.events.key_at(start + 100, SDLK_ESCAPE);
    EXPECT_EQ(timed_frame(), c.ticks) << c.close;
    EXPECT_EQ(quit_requested, c.close ? 1 : 0);
    EXPECT_EQ(Chariot(kPlayerChariot).active(), 0);
    EXPECT_EQ(ds_u16(kRaceOver), 0xFFFF);
    EXPECT_EQ(draw_target, vga_screen);
    EXPECT_EQ(clip_bottom, 199);
    quit_requested = 0;
    TearDown();
  }
}

}  // namespace
