// The pause of a land battle: the buttons, orders to all units and to one
// unit, and the command gate.
#include <gtest/gtest.h>

#include "battles/land_battle_drawing.h"
#include "battles/land_battle_orders.h"
#include "engine/display.h"
#include "engine/fonts.h"
#include "engine/input.h"
#include "engine/menus.h"
#include "gamedata/palette.h"
#include "land_battle_fixture.h"
#include "support/harness.h"

namespace {

class LandBattlePause : public BattleFixture {
 protected:
  void SetUp() override {
    BattleFixture::SetUp();
    select_font(kDefaultFont);
    const Bytes palette = gamedata::demo_palette();
    set_palette_from_cmap(palette.data(), palette.size());
    aspect_correct = 0;  // window coordinates are page coordinates
    draw_target = vga_screen;
    battle.battle_general = 4;
    General(4).set_status(kGeneralCommanding);
    General(4).set_command_radius(6);
    commander = add_unit(kKindCommander, 0, 20, 36, 3, 5);
    battle.player_general_unit = commander;
    near = add_unit(kKindSecond, 0, 20, 32, 3);
    far = add_unit(kKindSecond, 0, 30, 26, 3);
    foe = add_unit(kKindSecond, 1, 20, 20, 1);
    compose_battle_frame();
  }
  // The middle of cell (x, y) on the screen.
  static int cell_sx(int x, int y) { return (x - y) * 8 + 164; }
  static int cell_sy(int x, int y) { return (x + y) * 4 - 74; }
  void click_at(uint32_t tick, int x, int y) {
    harness.events.mouse_button_at(tick, SDL_BUTTON_LEFT, true, cell_sx(x, y), cell_sy(x, y));
    harness.events.mouse_button_at(tick + 2, SDL_BUTTON_LEFT, false, cell_sx(x, y), cell_sy(x, y));
  }
  int commander = 0, near = 0, far = 0, foe = 0;
  testing_support::Harness harness{3000};
};

TEST(LandBattleButtons, ButtonsByKeyAndByCursor) {
  static const Bytes demo = gamedata::demo_image().image();
  std::memcpy(ds_image, demo.data(), kImageSize);
  const std::pair<int32_t, int> keys[] = {{'S', 0}, {'D', 1}, {'M', 2}, {'R', 3}, {'m', 4}, {'1', 4}, {27, 4}};
  for (auto [key, button] : keys) EXPECT_EQ(battle_button_hit(key), button) << key;
  Rect r = ds_rect(static_cast<uint16_t>(kPauseButtons + 8 * 2));
  cursor_x = r.x0;
  cursor_y = r.y1;
  EXPECT_EQ(battle_button_hit(0), 2);
  cursor_x = 160;
  cursor_y = 150;
  EXPECT_EQ(battle_button_hit(0), 4);
}

TEST_F(LandBattlePause, FindsAUnitNearAnEmptyCell) {
  EXPECT_EQ(find_unit_near_cell(19, 32), near);  // (+1, 0) first
  EXPECT_EQ(find_unit_near_cell(20, 34), near);  // (0, -1) after (+1, 0), (0, +1), (-1, 0)
  EXPECT_EQ(find_unit_near_cell(40, 5), 0);
  EXPECT_EQ(find_unit_near_cell(47, 47), 0);  // offsets outside the grid are skipped
}

TEST_F(LandBattlePause, AttackAllInLowerCase) {
  unit(near).state = kStateSeeking;
  unit(near).moves[0] = make_move(1, 5);
  harness.events.key_at(2, SDLK_m);
  harness.events.key_at(6, SDLK_x);  // closes the message
  run_battle_pause();
  EXPECT_EQ(unit(near).state, kStateSeeking);
  EXPECT_EQ(unit(near).moves[0], make_move(3, 6));  // towards the foe, 12 rows ahead
  EXPECT_EQ(unit(far).state, kStateSeeking);
  EXPECT_EQ(unit(commander).state, kStateHolding);  // a commander never attacks
  EXPECT_EQ(unit(foe).state, kStateHolding);
}

TEST_F(LandBattlePause, RetreatAllAndKeysThatDoNothing) {
  unit(near).state = kStateSeeking;
  harness.events.key_at(2, SDLK_7);  // ignored: the pause goes on
  harness.events.key_at(4, SDLK_r);
  harness.events.key_at(8, SDLK_x);
  run_battle_pause();
  EXPECT_EQ(unit(near).state, kStateHolding);
  EXPECT_EQ(unit(near).moves[0], make_move(1, 44 - 32));
  EXPECT_EQ(unit(near).turn_pending, -1);
  EXPECT_EQ(unit(commander).moves[0], make_move(1, 44 - 36));
  EXPECT_EQ(unit(foe).moves[0], kNoMove);
}

TEST_F(LandBattlePause, OneUnitTakesOrdersOnlyWithinCommand) {
  // Near: 4 cells from the commander. M sends it to the enemy.
  click_at(2, 21, 33);
  harness.events.key_at(8, SDLK_m);
  harness.events.key_at(12, SDLK_x);  // the order's message
  harness.events.key_at(16, SDLK_ESCAPE);
  run_battle_pause();
  EXPECT_EQ(unit(near).state, kStateSeeking);
  // Far: beyond the radius of 6; the click shows its panel, M is no order.
  uint32_t t = current_tick();  // the script's ticks are absolute
  click_at(t + 2, 31, 27);
  harness.events.key_at(t + 8, SDLK_m);
  harness.events.key_at(t + 12, SDLK_d);
  run_battle_pause();
  EXPECT_EQ(unit(far).state, kStateHolding);
  // The general killed: no unit takes orders.
  General(4).set_status(kGeneralKilled);
  unit(near).state = kStateHolding;
  t = current_tick();
  click_at(t + 2, 21, 33);
  harness.events.key_at(t + 8, SDLK_m);
  harness.events.key_at(t + 12, SDLK_d);
  run_battle_pause();
  EXPECT_EQ(unit(near).state, kStateHolding);
}

// The reach is measured from the unit to its commander whichever side of him
// it stands: a negative difference squares as a positive one.
TEST_F(LandBattlePause, CommandReachesEverySideOfTheCommander) {
  struct Case {
    int x, y;
    bool takes;
  };
  // The commander, with a reach of 6, stands in the middle of the field.
  clear_unit(commander);
  unit(commander).x = 24;
  unit(commander).y = 30;
  mark_unit(commander);
  const Case cases[] = {
      {28, 30, true},   // to his right along x (the commander left of the unit)
      {19, 30, true},   // to his left
      {24, 26, true},   // ahead of him along y (the commander below the unit)
      {24, 32, true},   // behind him
      {20, 34, true},   // 4 and 4 away: 32 is within 36
      {17, 30, false},  // 7 away along x
      {24, 37, false},  // 7 away along y
  };
  for (const Case& c : cases) {
    clear_unit(near);
    unit(near).x = static_cast<int8_t>(c.x);
    unit(near).y = static_cast<int8_t>(c.y);
    unit(near).state = kStateHolding;
    mark_unit(near);
    uint32_t t = current_tick();  // the script's ticks are absolute
    click_at(t + 2, c.x + 1, c.y);
    harness.events.key_at(t + 8, SDLK_m);
    harness.events.key_at(t + 12, SDLK_x);  // the order's message
    harness.events.key_at(t + 16, SDLK_d);
    run_battle_pause();
    EXPECT_EQ(unit(near).state, c.takes ? kStateSeeking : kStateHolding) << c.x << "," << c.y;
  }
}

TEST_F(LandBattlePause, DraggingAMove) {
  unit(near).state = kStateSeeking;
  int sx = cell_sx(21, 33), sy = cell_sy(21, 33);
  harness.events.mouse_button_at(2, SDL_BUTTON_LEFT, true, sx, sy);
  harness.events.mouse_button_at(4, SDL_BUTTON_LEFT, false, sx, sy);
  harness.events.mouse_button_at(8, SDL_BUTTON_LEFT, true, sx, sy);
  harness.events.mouse_move_at(10, cell_sx(24, 33), cell_sy(24, 33));
  harness.events.mouse_move_at(12, cell_sx(25, 33), cell_sy(25, 33));
  harness.events.mouse_button_at(14, SDL_BUTTON_LEFT, false, cell_sx(25, 33), cell_sy(25, 33));
  harness.events.key_at(20, SDLK_d);
  run_battle_pause();
  EXPECT_EQ(unit(near).moves[0], make_move(0, 5));  // from x 20 to 25
  EXPECT_EQ(unit(near).moves[1], kNoMove);
  EXPECT_EQ(unit(near).state, kStateHolding);
  EXPECT_EQ(unit(near).turn_pending, -1);
}

TEST_F(LandBattlePause, OrdersAndPanelsAreDrawn) {
  unit(near).moves[0] = make_move(3, 4);
  unit(near).moves[1] = make_move(0, 3);
  compose_battle_frame();
  draw_unit_orders(near);
  draw_unit_orders(commander);
  draw_unit_info_panel(near);
  draw_unit_info_panel(commander);
  testing_support::save_screen_png("land_battle_orders");
  // The line of the first move starts at the middle of the footprint.
  int px = ((2 * 20 + 3) - (2 * 32 + 2)) * 4 + 164, py = ((2 * 20 + 3) + (2 * 32 + 2)) * 2 - 78;
  EXPECT_EQ(vga_screen[py * kScreenWidth + px], 1);
}

}  // namespace
