// The battle screen, the status bar and the sinking sequence.
#include "battles/naval_drawing.h"

#include <SDL.h>

#include <algorithm>

#include "battles/naval_fixture.h"
#include "engine/archive.h"
#include "engine/clock.h"
#include "engine/fonts.h"

namespace {

using testing_support::save_screen_png;

class NavalDrawing : public NavalFixture {
 protected:
  void SetUp() override {
    NavalFixture::SetUp();
    load_duel(1, 2);
    place(player_ship(), 200, 90, 12);
    place(computer_ship(), 120, 90, 4);
    select_font(kActionFont);
  }
  static void place(NavalShip s, int x, int y, int heading) {
    s.set_x(static_cast<int16_t>(x));
    s.set_y(static_cast<int16_t>(y));
    s.set_heading(static_cast<uint8_t>(heading));
    s.set_hull(40);
    s.set_crew(60);
    s.set_oar_frame(6);
    s.set_fire_counter(0);
    s.set_speed_level(2);
  }
  static uint8_t at(int x, int y) { return vga_screen[y * 320 + x]; }
};

TEST_F(NavalDrawing, TheBattleScreenShowsSeaShipsAndStatusBar) {
  computer_ship().set_fire_counter(20);
  draw_battle_screen(0, 3);
  save_screen_png("naval_battle_screen");
  EXPECT_EQ(at(0, 0), kSeaColour);
  EXPECT_EQ(at(319, 185), kSeaColour);
  EXPECT_EQ(at(10, 186), 0);
  EXPECT_EQ(at(60, 188), 26);
  EXPECT_NE(at(200, 90), kSeaColour);  // a hull
  EXPECT_NE(at(120, 90), kSeaColour);
  EXPECT_EQ(draw_target, back_buffer);
  EXPECT_EQ(clip_bottom, kSeaBottom);
  EXPECT_EQ(0, memcmp(vga_screen, back_buffer, kPageSize));
}

// After the break-off question's yes the screen is drawn again while the clip
// still ends at the sea's last row: the status rows 187.. are then none, and
// row 185 stays sea.
TEST_F(NavalDrawing, DrawnAgainUnderTheSeaClipTheSeaStaysWhole) {
  draw_battle_screen(0, 3);
  ASSERT_EQ(clip_bottom, kSeaBottom);
  draw_battle_screen(0, 3);
  for (int x = 0; x < 320; ++x) ASSERT_EQ(at(x, kSeaBottom), kSeaColour) << "column " << x;
  EXPECT_EQ(at(60, 188), 26);  // the status area of the first draw
}

TEST_F(NavalDrawing, HullBarsShowTheHullAndASunkShipHasNoCrew) {
  struct Case {
    int8_t hull;
    int bar;  // pixels in colour 4
    uint16_t crew_after;
  } cases[] = {{60, 115, 60}, {30, 57, 60}, {1, 1, 60}, {0, 0, 0}, {-5, 0, 0}};
  draw_target = vga_screen;
  for (const Case& k : cases) {
    computer_ship().set_hull(k.hull);
    computer_ship().set_crew(60);
    player_ship().set_hull(k.hull);
    draw_naval_status();
    int left = 0, right = 0;
    for (int x = 0; x < 320; ++x) {
      if (at(x, 193) != 4) continue;
      (x < 160 ? left : right) += 1;
    }
    EXPECT_EQ(left, k.bar) << int{k.hull};
    EXPECT_EQ(right, k.bar) << int{k.hull};
    EXPECT_EQ(computer_ship().hull(), std::max<int8_t>(k.hull, 0));
    EXPECT_EQ(computer_ship().crew(), k.crew_after) << int{k.hull};
  }
}

TEST_F(NavalDrawing, TheSpeedTextTakesTheCrewLineWhileItsTimerRuns) {
  draw_target = vga_screen;
  ds_set_u8(kStatusMessageTimer, 0);
  draw_naval_status();
  std::vector<uint8_t> crew_line(vga_screen + 193 * 320, vga_screen + 200 * 320);
  ds_set_u8(kStatusMessageTimer, 2);
  draw_naval_status();
  std::vector<uint8_t> speed_line(vga_screen + 193 * 320, vga_screen + 200 * 320);
  save_screen_png("naval_status_speed");
  EXPECT_NE(crew_line, speed_line);
  EXPECT_EQ(ds_u8(kStatusMessageTimer), 1);
  draw_naval_status();
  draw_naval_status();
  EXPECT_EQ(std::vector<uint8_t>(vga_screen + 193 * 320, vga_screen + 200 * 320), crew_line);
}

TEST_F(NavalDrawing, BothFlagshipsSinkInTheSamePasses) {
  draw_battle_screen(0, 3);
  clear_sea();
  player_ship().set_hull(0);
  computer_ship().set_hull(0);
  events().at(60, [] { save_screen_png("naval_sinking_both"); });
  uint32_t start = current_tick();
  int16_t survivor_x = static_cast<int16_t>(computer_ship().x() + table_i16(kSinkingRects, 4 * 2));
  run_sinking_sequence(3);
  // One shared frame counter: the longer part's frames and one pass to end.
  uint32_t passes = static_cast<uint32_t>(std::max(table_i16(kSinkingFrames, 1), table_i16(kSinkingFrames, 2))) + 1;
  EXPECT_GE(current_tick() - start, 14 * (passes - 1));
  EXPECT_LT(current_tick() - start, 14 * (passes + 2));
  EXPECT_EQ(ds_i16(kSurvivorX + 2), survivor_x + static_cast<int16_t>(passes));
  EXPECT_EQ(naval_survivors.frame_count(), 0u);
  EXPECT_EQ(naval_sinking_sets[0].frame_count() + naval_sinking_sets[1].frame_count(), 0u);
  EXPECT_FALSE(hull_shapes.loaded);
}

TEST_F(NavalDrawing, TheSurvivorDriftsClearAndTheSunkShipGoesDown) {
  place(computer_ship(), 180, 90, 8);  // alongside the player's ship
  draw_battle_screen(0, 3);
  computer_ship().set_hull(0);
  events().at(40, [] { save_screen_png("naval_sinking_drift"); });
  events().at(200, [] { save_screen_png("naval_sinking"); });
  int16_t x = player_ship().x();
  run_sinking_sequence(2);
  EXPECT_NE(player_ship().x(), x);  // backed away astern
  EXPECT_EQ(computer_ship().heading(), 4);
  EXPECT_EQ(player_ship().oar_frame(), 6);
  EXPECT_FALSE(events().watchdog_fired());
}

TEST_F(NavalDrawing, ASurvivorThatCannotBackAwayDoesNotDriftForEver) {
  place(computer_ship(), 190, 90, 4);
  for (int h = 0; h < kHeadings; ++h) {
    ds_set_i8(static_cast<uint16_t>(kBackAwayDx + h), 0);
    ds_set_i8(static_cast<uint16_t>(kBackAwayDy + h), 0);
  }
  draw_battle_screen(0, 3);
  computer_ship().set_hull(0);
  run_sinking_sequence(2);
  EXPECT_FALSE(events().watchdog_fired());
  EXPECT_LT(current_tick(), 1000u);
}

// The survivors' boat is wiped from the rows and columns around it that lie
// in the clip: one wholly below the sea's last row, or drifted off either
// edge, wipes nothing (no sea-coloured row or column at the clip's edge).
TEST_F(NavalDrawing, ASurvivorOutsideTheClipWipesNothing) {
  Archive archive;
  ASSERT_TRUE(open_archive(archive, "MNAVAL"));
  ASSERT_TRUE(load_sprite_bank(naval_survivors, archive, ds_text(kSurvivorsName)));
  close_archive(archive);
  const struct {
    int x, y;
  } cases[] = {{100, kSeaBottom + 4}, {100, kSeaBottom + 40}, {-30, 100}, {340, 100}, {-30, kSeaBottom + 4}};
  draw_target = vga_screen;
  clip_bottom = kSeaBottom;
  for (const auto& c : cases) {
    std::fill(vga_screen, vga_screen + kPageSize, uint8_t{26});
    ds_set_i16(kSurvivorX, static_cast<int16_t>(c.x));
    ds_set_i16(kSurvivorY, static_cast<int16_t>(c.y));
    ds_set_u8(kSurvivorFrame, 0);
    animate_result_sprite(0);
    EXPECT_EQ(std::count(vga_screen, vga_screen + kPageSize, kSeaColour), 0) << c.x << ", " << c.y;
  }
  // Under the clip it wipes its rows as ever.
  std::fill(vga_screen, vga_screen + kPageSize, uint8_t{26});
  ds_set_i16(kSurvivorX, 100);
  ds_set_i16(kSurvivorY, kSeaBottom);
  animate_result_sprite(0);
  EXPECT_EQ(at(95, kSeaBottom - 3), kSeaColour);
  EXPECT_EQ(at(95, kSeaBottom + 1), 26);
}

TEST_F(NavalDrawing, AMissingSinkingSetShowsItsMessageInstead) {
  ds_set_u8(kSinkingLetters + 1, 'Z');  // no "ZSINK" in the archive
  draw_battle_screen(0, 3);
  player_ship().set_hull(0);
  events().key_at(300, SDLK_RETURN);
  std::vector<uint8_t> shown;
  events().at(250, [&shown] { shown.assign(vga_screen, vga_screen + kPageSize); });
  run_sinking_sequence(1);
  EXPECT_GE(current_tick(), 300u);  // the message waited for its key
  EXPECT_EQ(naval_sinking_sets[1].frame_count(), 0u);
  EXPECT_EQ(naval_survivors.frame_count(), 0u);
  EXPECT_FALSE(events().watchdog_fired());
}

}  // namespace
