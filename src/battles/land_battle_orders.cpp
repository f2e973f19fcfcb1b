// The pause of the land battle: its buttons, the orders to all units and to
// one unit, and the drawing of a unit's queued moves.
#include "battles/land_battle_orders.h"

#include <cstdlib>
#include <cstring>

#include "battles/land_battle_drawing.h"
#include "battles/land_battle_state.h"
#include "battles/land_battle_tables.h"
#include "engine/boxes.h"
#include "engine/display.h"
#include "engine/input.h"
#include "engine/menus.h"
#include "engine/message_box.h"
#include "engine/text.h"
#include "world/campaign_state.h"
#include "engine/message_text.h"

namespace {

constexpr size_t kAttackAllLimit = 63;
constexpr size_t kAttackOneLimit = 95;
// Button numbers follow the order of the four rectangles at kPauseButtons and their labels;
// kNoButton means none was hit.
constexpr int kButtonS = 0, kButtonD = 1, kButtonM = 2, kButtonR = 3, kNoButton = 4;
constexpr int32_t kEscape = 27;

BattleUnit& unit_at(int i) { return battle.units[static_cast<size_t>(i)]; }

// Lower-case letters become upper case so that 's' acts like 'S'; other keys pass through
// unchanged.
int32_t upper(int32_t key) { return (key >= 'a' && key <= 'z') ? key - 32 : key; }

void draw_pause_buttons() {
  for (int b = 0; b < 4; ++b) {
    Rect r = ds_rect(static_cast<uint16_t>(kPauseButtons + 8 * b));
    draw_bevel_box(kPanelFill, r, 1);
    text_colour = 15;
    draw_text(ds_string_at(static_cast<uint16_t>(kPauseButtonLabels + 2 * b)), r.x0 + 5, r.y0 + 5);
  }
}

// The frame of the paused step (still in the compose page) with the buttons.
void redraw_pause_screen() {
  // The compose page still holds the paused step's frame, so copying it back removes panels and
  // order lines.
  std::memcpy(vga_screen, battle_compose.data(), kPageSize);
  draw_pause_buttons();
}

// Until a key is typed or a button pressed (or the window is closed).
int32_t wait_for_input(uint32_t& buttons) {
  for (;;) {
    int32_t key = present_with_cursor(&buttons);
    // A button press returns key 0, which callers use to tell a click from a key.
    if (quit_requested || key != 0 || buttons != 0) return key;
  }
}

struct Cell {
  int x, y;
};

// Inverts battle_screen_x and battle_screen_y. For cursor (164, 2), cx = (164 + 4 - 8) / 16 = 10
// and num = -160, giving cy = 10. A negative num rounds toward minus infinity.
Cell cell_under_cursor() {
  int mx = cursor_x, my = cursor_y;
  int cx = (mx + 2 * my - 8) / 16;
  int num = 2 * my - mx;
  int cy = (num >= 0 ? num / 16 : -((-num + 15) / 16)) + 20;
  return {cx, cy};
}

bool in_grid(Cell c) { return c.x >= 0 && c.x < kGridSize && c.y >= 0 && c.y < kGridSize; }

// The unit in the cell, or one near it; 0 for none.
int unit_at_cell(Cell c) {
  if (!in_grid(c)) return 0;
  int u = grid_cell(c.x, c.y);
  if (u == 0) u = find_unit_near_cell(c.x, c.y);
  return (u >= 1 && u <= kMaxBattleUnits) ? u : 0;
}

// The retreat runs in direction 1 to row 44, so a unit at y 30 gets a move of 14 cells.
uint8_t retreat_move(const BattleUnit& u) { return make_move(1, 44 - u.y); }

// Each own unit that is holding or seeking is sent seeking toward its nearest enemy. The commander
// instead keeps its direction with 0 cells and holds.
void attack_all() {
  MessageText text(kAttackAllLimit);
  text.add(ds_string_at(kOrderAttackPtr)).add(ds_string_at(kOrderAllUnitsPtr));
  show_message_box(text.view());
  for (int i = 1; i < battle.unit_count; ++i) {
    BattleUnit& u = unit_at(i);
    if (u.side != 0 || (u.state != kStateHolding && u.state != kStateSeeking)) continue;
    if (u.kind == kKindCommander) {
      u.moves[0] = make_move(move_direction(u.moves[0]), 0);
      u.state = kStateHolding;
      continue;
    }
    if (u.state == kStateSeeking) u.moves[0] = make_move(move_direction(u.moves[0]), 0);
    u.state = kStateSeeking;
    ai_target_nearest_enemy(i);
  }
}

// Units that are out are skipped. Seeking units fall back to holding. Each unit gets the move to
// row 44, with a turn pending unless it already faces direction 1.
void retreat_all() {
  show_message_box(ds_text(kRetreatAllText));
  for (int i = 1; i < battle.unit_count; ++i) {
    BattleUnit& u = unit_at(i);
    if (u.side != 0 || u.state == kStateOut) continue;
    if (u.state == kStateSeeking) u.state = kStateHolding;
    u.moves[0] = retreat_move(u);
    if (u.facing != 1) u.turn_pending = -1;
  }
}

void show_all_orders() {
  for (int i = 1; i < battle.unit_count; ++i)
    if (unit_at(i).side == 0) draw_unit_orders(i);
  wait_for_key_or_button();
}

// Orders reach a unit only while the general commands, only when the unit is not routed, and only
// when its squared distance to the general's unit is within the squared command radius.
bool takes_orders(const BattleUnit& u) {
  General g(battle.battle_general);
  if (g.status() != kGeneralCommanding || u.state == kStateRouted) return false;
  const BattleUnit& c = unit_at(battle.player_general_unit);
  // The distances and squares are 16-bit numbers; a 16-bit product would be
  // promoted to int and overflow, so the squares are taken in 32 bits and cut.
  uint32_t dx = static_cast<uint16_t>(c.x - u.x), dy = static_cast<uint16_t>(c.y - u.y);
  auto reach = static_cast<uint16_t>(dx * dx + dy * dy);
  auto radius = static_cast<uint16_t>(uint32_t{g.command_radius()} * g.command_radius());
  return reach <= radius;
}

// The left button held on the unit: each cell the cursor enters sets one move.
void drag_order(int unit, Cell start) {
  BattleUnit& u = unit_at(unit);
  Cell last = start;
  bool moved = false;
  // The loop starts with the buttons held at the click and ends once present_with_cursor reports
  // them released.
  uint32_t buttons = mouse_buttons;
  while (buttons != 0 && !quit_requested) {
    present_with_cursor(&buttons);
    Cell c = cell_under_cursor();
    // The screen is redrawn only when the cursor enters a new cell.
    if (c.x == last.x && c.y == last.y) continue;
    last = c;
    std::memcpy(vga_screen, back_buffer, kPageSize);
    int dx = std::abs(c.x - u.x), dy = std::abs(c.y - u.y);
    // One straight move runs along the larger axis. A cell 2 right and 5 down gives 5 cells in
    // direction 1, and the other two moves are cleared.
    int n = std::max(dx, dy);
    uint8_t move = 0;
    if (n != 0) move = dy > dx ? make_move(u.y >= c.y ? 3 : 1, n) : make_move(u.x >= c.x ? 2 : 0, n);
    u.moves[0] = move;
    u.moves[1] = kNoMove;
    u.moves[2] = kNoMove;
    draw_unit_orders(unit);
    moved = true;
  }
  // A drag that never left its starting cell gives no order and leaves the unit's state as it was.
  if (moved) {
    u.turn_pending = -1;
    u.state = kStateHolding;
  }
}

// Only M, for units other than the commander, and R give orders; anything else does nothing. When
// the unit's first move had cells, m0 keeps that direction for one cell and the new order becomes
// the second move.
void order_one_unit(int unit, uint8_t m0, bool had_cells, int button) {
  BattleUnit& u = unit_at(unit);
  if (button == kButtonM && u.kind != kKindCommander) {
    MessageText text(kAttackOneLimit);
    text.add(ds_string_at(kOrderAttackPtr))
        .add(ds_string_at(kPlayerUnitWordPtr))
        .add(ds_text(kAttackOneText))
        .add(roman_numeral(static_cast<uint32_t>(unit)));
    show_message_box(text.view());
    // The message shows even when the unit's state stops the order.
    if (u.state != kStateHolding && u.state != kStateSeeking) return;
    if (u.state == kStateSeeking) u.moves[0] = make_move(move_direction(u.moves[0]), 0);
    u.state = kStateSeeking;
    ai_target_nearest_enemy(unit);
    if (had_cells) {
      u.moves[1] = u.moves[0];
      u.moves[0] = m0;
    }
  } else if (button == kButtonR) {
    show_message_box(ds_text(kRetreatOneText));
    if (u.state == kStateOut) return;
    if (u.state == kStateSeeking) u.state = kStateHolding;
    uint8_t retreat = retreat_move(u);
    if (move_direction(retreat) != u.facing) u.turn_pending = -1;
    u.moves[0] = retreat;
    if (had_cells) {
      u.moves[1] = retreat;
      u.moves[0] = m0;
    }
  }
}

void click_own_unit(int unit) {
  BattleUnit& u = unit_at(unit);
  std::memcpy(back_buffer, vga_screen, kPageSize);
  draw_unit_info_panel(unit);
  draw_unit_orders(unit);
  present_until_released();
  // A unit out of command reach only shows its panel and orders until a key or button.
  if (!takes_orders(u)) {
    wait_for_key_or_button();
    return;
  }
  bool had_cells = move_cells(u.moves[0]) != 0;
  uint8_t m0 = make_move(move_direction(u.moves[0]), had_cells ? 1 : 0);
  uint32_t buttons = 0;
  int32_t key = wait_for_input(buttons);
  if (quit_requested || key == kEscape) return;
  // A left click on the unit itself starts a drag; any other input is matched against the buttons.
  if (key == 0 && (buttons & 1) != 0) {
    Cell c = cell_under_cursor();
    if (unit_at_cell(c) == unit) {
      drag_order(unit, c);
      std::memcpy(vga_screen, back_buffer, kPageSize);
      return;
    }
  }
  // A key is matched by its letter, and a click by the button rectangle under the cursor.
  order_one_unit(unit, m0, had_cells, battle_button_hit(key != 0 ? upper(key) : 0));
  present_until_released();
}

void click_field() {
  Cell c = cell_under_cursor();
  if (!in_grid(c)) return;
  int unit = unit_at_cell(c);
  if (unit == 0) return;
  if (unit_at(unit).side == 0) {
    click_own_unit(unit);
  } else {
    draw_unit_info_panel(unit);
    wait_for_key_or_button();
  }
}

// Draws a 3 x 3 block around a point, under the row clip.
void draw_point(int x, int y) { fill_clipped(1, x - 1, y - 1, x + 1, y + 1); }

struct Point {
  int x, y;
};

// Works like battle_screen_x/y but in half cells, with xe and ye adding the footprint's extent.
// With xe = ye = 0 it gives ((x - y) * 8 + 164, (x + y) * 4 - 78).
Point footprint_point(int x, int y, int xe, int ye) {
  return {((2 * x + xe) - (2 * y + ye)) * 4 + 164, ((2 * x + xe) + (2 * y + ye)) * 2 - 78};
}

// A Bresenham line that draws a 3 x 3 block at every point, both ends included.
void draw_line(Point a, Point b) {
  int dx = std::abs(b.x - a.x), dy = std::abs(b.y - a.y);
  int sx = a.x < b.x ? 1 : -1, sy = a.y < b.y ? 1 : -1;
  int err = dx - dy;
  for (;;) {
    draw_point(a.x, a.y);
    if (a.x == b.x && a.y == b.y) break;
    int e2 = 2 * err;
    if (e2 >= -dy) {
      err -= dy;
      a.x += sx;
    }
    if (e2 <= dx) {
      err += dx;
      a.y += sy;
    }
  }
}

constexpr int kCircle[16] = {16, 15, 11, 6, 0, -6, -11, -15, -16, -15, -11, -6, 0, 6, 11, 15};

}  // namespace

// With key 0, the cursor is tested against the four button rectangles in order. A key must already
// be in upper case.
int battle_button_hit(int32_t key) {
  if (key == 0) {
    for (int b = 0; b < 4; ++b)
      if (contains(ds_rect(static_cast<uint16_t>(kPauseButtons + 8 * b)), cursor_x, cursor_y)) return b;
    return kNoButton;
  }
  switch (key) {
    case 'S': return kButtonS;
    case 'D': return kButtonD;
    case 'M': return kButtonM;
    case 'R': return kButtonR;
    default: return kNoButton;
  }
}

// The kNearCellCount signed offset pairs are tried in table order, and cells off the grid are
// skipped. The first cell holding a unit number from 1 to kMaxBattleUnits wins.
int find_unit_near_cell(int x, int y) {
  for (int k = 0; k < kNearCellCount; ++k) {
    auto at = static_cast<uint16_t>(kNearCellOffsets + 2 * k);
    int cx = x + ds_i8(at), cy = y + ds_i8(static_cast<uint16_t>(at + 1));
    if (cx < 0 || cx >= kGridSize || cy < 0 || cy >= kGridSize) continue;
    uint8_t c = grid_cell(cx, cy);
    if (c >= 1 && c <= kMaxBattleUnits) return c;
  }
  return 0;
}

// Draws the unit's path from its footprint through the ends of its three queued moves. Segments
// join only consecutive moves that are both present. A unit with no first move gets a single dot.
void draw_unit_orders(int unit) {
  const BattleUnit& u = unit_at(unit);
  if (u.state == kStateOut) return;
  draw_colour = 1;
  int x = u.x, y = u.y;
  Point points[4];
  points[0] = footprint_point(x, y, footprint_extent_x(u.kind, u.facing), footprint_extent_y(u.kind, u.facing));
  for (int j = 0; j < 3; ++j) {
    uint8_t m = u.moves[j];
    int d = move_direction(m);
    if (m != kNoMove) {
      int cells = move_cells(m);
      // Direction 0 adds cells to x and 2 subtracts them; direction 1 adds to y and 3 subtracts. A
      // missing move leaves the position where it was.
      x += d == 0 ? cells : d == 2 ? -cells : 0;
      y += d == 1 ? cells : d == 3 ? -cells : 0;
    }
    auto facing = static_cast<uint8_t>(d);
    points[j + 1] = footprint_point(x, y, footprint_extent_x(u.kind, facing), footprint_extent_y(u.kind, facing));
  }
  if (u.moves[0] != kNoMove) draw_line(points[0], points[1]);
  else draw_point(points[0].x, points[0].y);
  if (u.moves[0] != kNoMove && u.moves[1] != kNoMove) draw_line(points[1], points[2]);
  if (u.moves[1] != kNoMove && u.moves[2] != kNoMove) draw_line(points[2], points[3]);
  if (u.kind != kKindCommander) return;
  int r = General(battle.battle_general).command_radius();
  // The commander's radius is marked with points at r * kCircle[k] / 16 in x and with the entry
  // four further on in y. Each point is drawn 4 pixels below its cell's screen origin.
  for (int i = 0; i < 64; ++i) {
    int k = i / 4;
    int gx = u.x + r * kCircle[k] / 16, gy = u.y + r * kCircle[(k + 4) & 15] / 16;
    int sx = battle_screen_x(gx, gy), sy = (gx + gy) * 4;
    fill_clipped(1, sx - 1, sy - 75, sx + 1, sy - 73);
  }
}

// Waits for the input that started the pause to be released and saves the frame as the back
// buffer. In the loop, S shows all orders and stays in the pause, D and Escape resume, and M and R
// order all units and resume. A click elsewhere goes to the field, and an unknown key only
// redraws.
void run_battle_pause() {
  present_until_released();
  std::memcpy(back_buffer, vga_screen, kPageSize);
  draw_pause_buttons();
  for (;;) {
    uint32_t buttons = 0;
    int32_t key = wait_for_input(buttons);
    if (quit_requested || key == kEscape) return;
    int button = key != 0 ? battle_button_hit(upper(key)) : battle_button_hit(0);
    if (key != 0 && button == kNoButton) {
      redraw_pause_screen();
      continue;
    }
    switch (button) {
      case kButtonS:
        show_all_orders();
        break;
      case kButtonD:
        present_until_released();
        return;
      case kButtonM:
        attack_all();
        present_until_released();
        return;
      case kButtonR:
        retreat_all();
        present_until_released();
        return;
      default:
        click_field();
        break;
    }
    if (quit_requested) return;
    redraw_pause_screen();
  }
}
