/*
 * Tests pick_army_in_province and draw_army_picker on a demo world where the fixture clears every
 * army and the tests place type-0 legions in chosen provinces. The screen is filled with colour 3
 * and the back buffer with colour 4, so drawn pixels and saved pixels can be told apart. Scripted
 * keys, actions and window closes arrive at set ticks of the harness clock. Each test checks the
 * army returned, whether a box or a message was drawn, and the shared list state such as
 * army_list_shown and army_list_bottom.
 */
#include "provinces/army_picker.h"

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "world/campaign_state.h"
#include "engine/clock.h"
#include "engine/display.h"
#include "engine/input.h"
#include "support/demo_world_fixture.h"
#include "support/harness.h"

namespace {

constexpr int kFontHeight = 9;  // the demo font
constexpr int kRome = 0;

class ArmyPicker : public ::testing::Test {
 protected:
  void SetUp() override {
    testing_support::install_demo_world("army_picker");
    for (int k = 0; k < kArmyCount; ++k) Army(k).set_type(kNone);
    std::memset(vga_screen, 3, kPageSize);
    std::memset(back_buffer, 4, kPageSize);
    // A zero army_list_shown and a bottom of -1 mean no box is standing. The mouse is parked at
    // the bottom-right pixel at tick 0.
    army_list_shown = 0;
    army_list_bottom = -1;
    harness.events.mouse_move_at(0, 319, 199);
  }
  void TearDown() override { testing_support::release_demo_world(); }
  // The legion's number is slot + 1. A turn_state of 0 means ready, and the tests treat 1 and 2 as
  // having acted.
  void legion(int slot, int position, uint8_t turn_state) {
    Army a(slot);
    a.set_type(0);
    a.set_number(static_cast<uint8_t>(slot + 1));
    a.set_position(static_cast<uint8_t>(position));
    a.set_turn_state(turn_state);
    a.set_fleet(kNone);
  }
  // Pixels of the title's colour 15 in the rows of the title bar.
  long title_ink() const { return std::count(vga_screen + 3 * kScreenWidth, vga_screen + 16 * kScreenWidth, 15); }
  long untouched() const { return std::count(vga_screen, vga_screen + kPageSize, 3); }
  // Rows are kFontHeight + 2 apart with one extra row, under a title of kFontHeight + 7 or a top
  // of 5. One untitled row gives 5 + 2 * 11 + 7 = 34, and three titled rows give 16 + 4 * 11 + 7 =
  // 67.
  int box_bottom(int rows, bool titled) const {
    return (titled ? kFontHeight + 7 : 5) + (rows + 1) * (kFontHeight + 2) + 7;
  }
  testing_support::Harness harness{400};
};

TEST_F(ArmyPicker, NoLegionThereGivesNoneWithoutDrawing) {
  legion(0, 5, 0);
  EXPECT_EQ(pick_army_in_province(kRome, true), kNoArmy);
  EXPECT_EQ(untouched(), static_cast<long>(kPageSize));
  EXPECT_EQ(army_list_shown, 0);
}

TEST_F(ArmyPicker, OneReadyLegionIsTakenAtOnce) {
  // A lone ready legion is returned without drawing or waiting, so the clock stays at tick 0.
  legion(6, kRome, 0);
  EXPECT_EQ(pick_army_in_province(kRome, false), 6);
  EXPECT_EQ(untouched(), static_cast<long>(kPageSize));
  EXPECT_EQ(army_list_shown, 0);
  EXPECT_EQ(current_tick(), 0u);
}

TEST_F(ArmyPicker, OneLegionThatHasActed) {
  legion(6, kRome, 1);
  // With any legion allowed it is taken from the box, without a menu.
  EXPECT_EQ(pick_army_in_province(kRome, true), 6);
  EXPECT_EQ(army_list_shown, 1);
  EXPECT_EQ(army_list_bottom, box_bottom(1, false));
  EXPECT_EQ(current_tick(), 0u);

  // Otherwise it is refused with its message.
  army_list_shown = 0;
  // The space at tick 3 dismisses the refusal message.
  harness.events.key_at(3, SDLK_SPACE);
  EXPECT_EQ(pick_army_in_province(kRome, false), kNoArmy);
  EXPECT_EQ(army_list_shown, 1);
  EXPECT_EQ(title_ink(), 0);
}

TEST_F(ArmyPicker, SeveralLegionsNoneReady) {
  // With no ready legion the box has no title and lists both legions. The refusal message ends the
  // pick.
  legion(2, kRome, 1);
  legion(5, kRome, 2);
  harness.events.key_at(3, SDLK_SPACE);  // dismisses the message
  EXPECT_EQ(pick_army_in_province(kRome, false), kNoArmy);
  EXPECT_EQ(army_list_bottom, box_bottom(2, false));
  EXPECT_EQ(ds_u8(kArmyPickMenuItemCount), 2);
  // With any legion allowed the menu runs over them.
  army_list_shown = 0;
  harness.events.key_at(15, '2');
  EXPECT_EQ(pick_army_in_province(kRome, true), 5);
  EXPECT_EQ(title_ink(), 0);
}

TEST_F(ArmyPicker, ChoosingALegionThatHasActedShowsItsMessageAndTheMenuStaysOpen) {
  legion(2, kRome, 1);
  legion(5, kRome, 0);
  std::vector<uint8_t> during_message;
  // Key '1' picks the legion that has acted. Its message is captured at tick 8 while it is shown
  // and dismissed at tick 10, and key '2' then picks the ready legion, so the clock has passed
  // tick 15.
  harness.events.key_at(5, '1');  // the legion that has acted
  harness.events.at(8, [&during_message] { during_message.assign(vga_screen, vga_screen + kPageSize); });
  harness.events.key_at(10, SDLK_SPACE);
  harness.events.key_at(15, '2');
  EXPECT_EQ(pick_army_in_province(kRome, false), 5);
  EXPECT_GE(current_tick(), 15u);
  EXPECT_GT(title_ink(), 0);  // the box had its title: a legion was ready
  // The message box stood in the middle of the screen.
  ASSERT_FALSE(during_message.empty());
  // Row 100 is the middle of the 200-row screen. Over 100 pixels there carry colour 26, the colour
  // also checked for the title bar.
  auto row = during_message.begin() + 100 * kScreenWidth;
  EXPECT_GT(std::count(row, row + kScreenWidth, 26), 100);
  EXPECT_EQ(ds_u8(kArmyPickMenuFrameFlags), 0);  // the strip cleared afterwards
}

TEST_F(ArmyPicker, EscapeOrAClosedWindowGivesNone) {
  // Escape and closing the window both give no army. Closing also sets quit_requested.
  legion(2, kRome, 0);
  legion(5, kRome, 0);
  harness.events.key_at(5, SDLK_ESCAPE);
  EXPECT_EQ(pick_army_in_province(kRome, false), kNoArmy);
  army_list_shown = 0;
  harness.events.close_at(10);
  EXPECT_EQ(pick_army_in_province(kRome, true), kNoArmy);
  EXPECT_EQ(quit_requested, 1);
}

TEST_F(ArmyPicker, BoxSavesTheRowsItCoversAndTheTitleBarIsRedrawnAlone) {
  for (int k : {1, 3, 4, 8}) legion(k, kRome, 0);
  draw_army_picker(kRome, kArmyPickTitle);
  int bottom = box_bottom(3, true);  // four legions, three listed
  EXPECT_EQ(army_list_bottom, bottom);
  EXPECT_EQ(ds_u8(kArmyPickMenuItemCount), 3);
  EXPECT_EQ(ds_i16(kArmyPickMenuBottom), bottom);
  // Columns 2 and 317 of the back buffer now hold the screen's colour 3 down to the box bottom,
  // while column 1 and the row below stay at 4. So only the area the box covers was saved.
  for (int y = 0; y <= bottom; ++y) {
    EXPECT_EQ(back_buffer[y * kScreenWidth + 2], 3);
    EXPECT_EQ(back_buffer[y * kScreenWidth + 317], 3);
    EXPECT_EQ(back_buffer[y * kScreenWidth + 1], 4);
  }
  EXPECT_EQ(back_buffer[(bottom + 1) * kScreenWidth + 100], 4);
  EXPECT_EQ(vga_screen[10 * kScreenWidth + 8], 26);  // the title bar
  EXPECT_GT(title_ink(), 0);
  testing_support::save_screen_png("army_picker_demo");
  EXPECT_TRUE(testing_support::screen_hash_is(0x0FA07C0B0CFF35A1ull, "army_picker_demo"));

  // A second call while the box stands redraws only the title bar.
  std::memset(back_buffer, 4, kPageSize);
  std::memset(vga_screen + 20 * kScreenWidth, 7, kScreenWidth);
  draw_army_picker(kRome, kArmyPickTitle);
  EXPECT_EQ(vga_screen[20 * kScreenWidth + 100], 7);
  EXPECT_EQ(back_buffer[20 * kScreenWidth + 100], 4);
  EXPECT_EQ(army_list_bottom, bottom);
}

}  // namespace
