/*
 * Holds the battle's shared state and its grid. The grid is indexed x*kGridSize+y, and each cell
 * holds 0 when free, a unit's index, or kEdgeCell. set_up_battle_grid draws lines of edge cells.
 * mark_unit writes a unit's index into the empty cells of its footprint. A unit touching an edge
 * is put out and cleared again. check_unit_footprint reports edges and other units, and in a
 * nonzero mode only units of the other side.
 */
#include "battles/land_battle_state.h"

#include "battles/land_battle_tables.h"
#include "engine/ds_image.h"

LandBattle battle;
std::array<SpriteBank, 7> battle_sprite_banks;
MaybeBytes tactics_data;
std::array<uint8_t, 64000> battle_background{};
std::array<uint8_t, 64000> battle_compose{};

void reset_land_battle_state() {
  battle = LandBattle{};
  for (SpriteBank& bank : battle_sprite_banks) free_sprite_bank(bank);
  tactics_data.reset();
  battle_background.fill(0);
  battle_compose.fill(0);
}

namespace {

bool inside(int x, int y) { return static_cast<unsigned>(x) < kGridSize && static_cast<unsigned>(y) < kGridSize; }
// The caller checks that the cell is inside the grid before using this reference.
uint8_t& cell(int x, int y) { return battle.grid[static_cast<size_t>(x * kGridSize + y)]; }

void set_edge(int x, int y) {
  if (inside(x, y)) cell(x, y) = kEdgeCell;
}

// Calls f(x, y) for every cell of the unit's footprint, x outer, y inner.
template <typename F>
void for_footprint(const BattleUnit& u, F f) {
  int ex = footprint_extent_x(u.kind, u.facing), ey = footprint_extent_y(u.kind, u.facing);
  for (int x = u.x; x < u.x + ex; ++x)
    for (int y = u.y; y < u.y + ey; ++y) f(x, y);
}

}  // namespace

void set_up_battle_grid() {
  battle.grid.fill(0);
  for (int y : {18, 19, 20, 21, 23}) set_edge(0, y);
  // A diagonal from (1,17) to (18,0); set_edge skips any point outside the grid.
  for (int x = 1; x <= 18; ++x) set_edge(x, 18 - x);
  set_edge(19, 0);
  set_edge(20, 0);
  for (int x = 21; x <= 43; ++x) set_edge(x, x - 20);
  for (int x = 1; x <= 24; ++x) set_edge(x, x + 23);
  for (int x = 25; x <= 43; ++x) set_edge(x, 71 - x);
}

// Cells outside the grid read as edge, so a footprint past the border is blocked.
uint8_t grid_cell(int x, int y) { return inside(x, y) ? cell(x, y) : kEdgeCell; }

uint8_t unit_width(uint8_t kind) { return ds_u8(static_cast<uint16_t>(kUnitWidths + kind)); }
uint8_t unit_depth(uint8_t kind) { return ds_u8(static_cast<uint16_t>(kUnitDepths + kind)); }

// An odd facing lays the width along x: width 4 and depth 2 at facing 1 cover 4 cells in x and 2
// in y.
int footprint_extent_x(uint8_t kind, uint8_t facing) { return (facing & 1) ? unit_width(kind) : unit_depth(kind); }
int footprint_extent_y(uint8_t kind, uint8_t facing) { return (facing & 1) ? unit_depth(kind) : unit_width(kind); }

void mark_unit(int unit) {
  BattleUnit& u = battle.units[static_cast<size_t>(unit)];
  bool on_edge = false;
  for_footprint(u, [&](int x, int y) {
    if (!inside(x, y)) return;
    // Cells held by another unit keep that unit's index.
    if (cell(x, y) == 0) cell(x, y) = static_cast<uint8_t>(unit);
    else if (cell(x, y) == kEdgeCell) on_edge = true;
  });
  if (on_edge) {
    u.state = kStateOut;
    clear_unit(unit);
  }
}

// Clears only cells holding this unit's index, so overlapping units keep their marks.
void clear_unit(int unit) {
  const BattleUnit& u = battle.units[static_cast<size_t>(unit)];
  for_footprint(u, [&](int x, int y) {
    if (inside(x, y) && cell(x, y) == unit) cell(x, y) = 0;
  });
}

uint8_t check_unit_footprint(int unit, int mode) {
  const BattleUnit& u = battle.units[static_cast<size_t>(unit)];
  uint8_t result = 0;
  for_footprint(u, [&](int x, int y) {
    uint8_t c = grid_cell(x, y);
    if (c == kEdgeCell) result = kEdgeCell;
    else if (c != 0 && c != unit && (mode == 0 || battle.units[c].side != u.side)) result = kOtherUnit;
  });
  return result;
}

// Reads the cells next to the unit in the given direction: 0 past x+depth, 1 past y+depth, 2 at
// x-1, 3 at y-1. Width cells are read in each case.
void scan_unit_front(int unit, int direction, FrontLine& out) {
  const BattleUnit& u = battle.units[static_cast<size_t>(unit)];
  int width = unit_width(u.kind), depth = unit_depth(u.kind);
  out.count = width;
  for (int i = 0; i < width; ++i) {
    int x = u.x, y = u.y;
    switch (direction & 3) {
      case 0: x += depth; y += i; break;
      case 1: x += i; y += depth; break;
      case 2: x -= 1; y += i; break;
      default: x += i; y -= 1; break;
    }
    out.cells[i] = grid_cell(x, y);
  }
}

bool is_fighting_unit(const BattleUnit& u) {
  return u.men != 0 && u.kind != kKindCommander && u.state != kStateRouted && u.state != kStateOut;
}
