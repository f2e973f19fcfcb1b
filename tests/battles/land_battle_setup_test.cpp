// The set-up of a land battle: the grid, unit counts, the foe's draws,
// deployment and the first orders.
#include <gtest/gtest.h>

#include "battles/land_battle_setup.h"
#include "land_battle_fixture.h"

namespace {

using LandBattleGrid = BattleFixture;
using LandBattleSetUp = BattleFixture;

TEST_F(LandBattleGrid, EdgeCellsCloseTheField) {
  int edges = 0;
  for (int x = 0; x < kGridSize; ++x)
    for (int y = 0; y < kGridSize; ++y) edges += grid_cell(x, y) == kEdgeCell;
  EXPECT_EQ(edges, 91);
  EXPECT_EQ(grid_cell(0, 22), 0);
  EXPECT_EQ(grid_cell(0, 23), kEdgeCell);
  EXPECT_EQ(grid_cell(43, 24), 0);
  EXPECT_EQ(grid_cell(-1, 5), kEdgeCell);  // outside reads as edge
  EXPECT_EQ(grid_cell(5, 48), kEdgeCell);
}

TEST_F(LandBattleGrid, FootprintsMarkCheckAndTakeOut) {
  // Facing 3: width along x, depth along y.
  int a = add_unit(kKindSecond, 0, 20, 30, 3);
  EXPECT_EQ(grid_cell(22, 31), a);
  EXPECT_EQ(grid_cell(23, 31), 0);
  EXPECT_EQ(grid_cell(20, 32), 0);
  // Facing 0: depth along x, width along y.
  int b = add_unit(kKindFirst, 1, 30, 20, 0);
  EXPECT_EQ(grid_cell(31, 22), b);
  EXPECT_EQ(grid_cell(32, 20), 0);
  // A unit over another keeps the other's cells; the check sees it (mode 1:
  // only the other side counts).
  int c = add_unit(kKindSecond, 0, 21, 31, 3);
  EXPECT_EQ(grid_cell(21, 31), a);
  EXPECT_EQ(grid_cell(23, 32), c);
  EXPECT_EQ(check_unit_footprint(c, 0), kOtherUnit);
  EXPECT_EQ(check_unit_footprint(c, 1), 0);
  // Placed over an edge cell: out before the first step, and off the grid.
  int d = add_unit(kKindSecond, 1, 10, 7, 1);
  EXPECT_EQ(unit(d).state, kStateOut);
  EXPECT_EQ(grid_cell(12, 8), 0);
  EXPECT_EQ(check_unit_footprint(d, 0), kEdgeCell);
}

TEST_F(LandBattleGrid, FrontLineBeyondTheFootprint) {
  int a = add_unit(kKindSecond, 0, 20, 30, 3);
  int b = add_unit(kKindSecond, 1, 21, 28, 1);
  FrontLine front;
  scan_unit_front(a, 3, front);
  ASSERT_EQ(front.count, 3);
  EXPECT_EQ(front.cells[0], 0);
  EXPECT_EQ(front.cells[1], b);
  EXPECT_EQ(front.cells[2], b);
  scan_unit_front(a, 1, front);
  EXPECT_EQ(front.cells[0], 0);
  unit(a).x = 0;
  unit(a).y = 47;
  scan_unit_front(a, 1, front);  // the line beyond row 47 is outside
  for (int i = 0; i < 3; ++i) EXPECT_EQ(front.cells[i], kEdgeCell);
}

// Men for n kind-0 units.
int16_t units_of_150(int n) { return static_cast<int16_t>(150 * n); }

TEST_F(LandBattleSetUp, UnitCountsUpTo253) {
  struct Case {
    int16_t army_b, army_a, foe_b;
    uint8_t foe_kind1;
    bool fits;
    int player_units, foe_units;
  };
  const Case cases[] = {
      {units_of_150(126), 0, units_of_150(125), 0, true, 127, 126},   // 253 in all
      {units_of_150(126), 0, units_of_150(126), 0, false, 127, 127},  // 254
      {-5, -1, -150, 0, true, 1, 1},                                  // negative troops: commanders only
      {151, 0, 0, 41, true, 3, 4},                                    // 150 + 1; kind-1 units of 20
  };
  for (const Case& c : cases) {
    Army(0).set_troops_b(c.army_b);
    Army(0).set_troops_a(c.army_a);
    battle.foe_troops_b = c.foe_b;
    battle.foe_troops_a = 0;
    battle.foe_kind1_men = c.foe_kind1;
    EXPECT_EQ(build_battle_units(0), c.fits) << c.foe_b;
    EXPECT_EQ(ds_u16(kPlayerUnitCount), c.player_units);
    EXPECT_EQ(ds_u16(kFoeUnitCount), c.foe_units);
    if (c.fits) {
      EXPECT_EQ(battle.unit_count, c.player_units + c.foe_units + 1);
    }
  }
  // The last of a group holds the rest; the commander has five men.
  EXPECT_EQ(unit(1).men, 150);
  EXPECT_EQ(unit(2).men, 1);
  EXPECT_EQ(unit(3).kind, kKindCommander);
  EXPECT_EQ(unit(3).men, 5);
  EXPECT_EQ(battle.player_general_unit, 3);
  EXPECT_EQ(unit(4).kind, kKindFoeOnly);
  EXPECT_EQ(unit(6).men, 1);
  EXPECT_EQ(unit(4).facing, 1);
  EXPECT_EQ(unit(1).facing, 3);
  EXPECT_EQ(unit(1).turn_pending, -1);
}

TEST_F(LandBattleSetUp, Kind2UnitsBySizeAndDifficulty) {
  Army(0).set_troops_b(0);
  Army(0).set_troops_a(3000);
  ds_set_u8(kDifficultyLevels, 1);
  ds_set_u16(static_cast<uint16_t>(kKind2MinSize + 2), 400);  // larger than 3000 / 12
  battle.foe_troops_b = battle.foe_troops_a = 0;
  battle.foe_kind1_men = 0;
  ASSERT_TRUE(build_battle_units(0));
  EXPECT_EQ(ds_u16(kPlayerUnitCount), 8 + 1);
  EXPECT_EQ(unit(8).men, 3000 - 7 * 400);
  // No troops and a smallest size of 0: no kind-2 units at all.
  Army(0).set_troops_a(0);
  ds_set_u16(static_cast<uint16_t>(kKind2MinSize + 2), 0);
  ASSERT_TRUE(build_battle_units(0));
  EXPECT_EQ(ds_u16(kPlayerUnitCount), 1);
}

TEST_F(LandBattleSetUp, FoeChoicesTakeOneDrawEach) {
  battle.battle_foe_id = 5;
  int style = Province(5).foe_style();
  // A foe of its commander alone reads its formation weights at row
  // (1 - 2) / 4 as an unsigned number, 5 bytes before its style's table.
  battle.unit_count = 1;
  add_unit(kKindCommander, 1, 20, 20, 1, 5);
  auto row = static_cast<uint16_t>(kFoeFormationOdds + 20 * style - 5);
  const uint8_t certain[4] = {0, 0, 100, 0};
  for (int k = 0; k < 4; ++k) ds_set_u8(static_cast<uint16_t>(row + k), certain[k]);
  EXPECT_EQ(draws_made([] { choose_foe_formation(); }), 1);
  EXPECT_EQ(choose_foe_formation(), 2);
  // All weights zero: formation 4.
  for (int k = 0; k < 4; ++k) ds_set_u8(static_cast<uint16_t>(row + k), 0);
  EXPECT_EQ(choose_foe_formation(), 4);

  // Without a weight table the tactic is the top two bits of one draw.
  battle.foe_formation = 1;
  ds_set_u16(static_cast<uint16_t>(kFoeTacticOdds + 2 * (5 * style + 1)), 0);
  EXPECT_EQ(draws_made([] { choose_foe_tactic(); }), 1);
  uint16_t a = rng_state_a, b = rng_state_b;
  uint16_t expected = random_raw() >> 14;
  rng_state_a = a;
  rng_state_b = b;
  EXPECT_EQ(choose_foe_tactic(), expected);
}

// Places a side's units as the demo's formation 0 has them.
class LandBattleDeploy : public BattleFixture {
 protected:
  uint16_t record(int f) { return ds_u16(static_cast<uint16_t>(kFormationRecords + 2 * f)); }
  int slot_x(int f, int slot, int side) {
    int dx = ds_i8(static_cast<uint16_t>(record(f) + 2 + 2 * slot));
    int ax = ds_u8(static_cast<uint16_t>(record(f) + 36 + 2 * side));
    return side == 0 ? ax + dx : ax - dx;
  }
  int slot_y(int f, int slot, int side) {
    int dy = ds_i8(static_cast<uint16_t>(record(f) + 3 + 2 * slot));
    int ay = ds_u8(static_cast<uint16_t>(record(f) + 37 + 2 * side));
    return side == 0 ? ay + dy : ay - dy;
  }
  int add_new(uint8_t kind, uint8_t side) {
    int i = battle.unit_count++;
    unit(i) = BattleUnit{};
    unit(i).kind = kind;
    unit(i).side = side;
    unit(i).men = 100;
    unit(i).facing = side ? 1 : 3;
    return i;
  }
};

TEST_F(LandBattleDeploy, PlayerSlotsAndMirroredFoe) {
  int p0 = add_new(kKindSecond, 0);
  int p1 = add_new(kKindFirst, 0);
  int pc = add_new(kKindCommander, 0);
  int e1 = add_new(kKindFoeOnly, 1);
  int e0 = add_new(kKindSecond, 1);
  int e2 = add_new(kKindFirst, 1);
  deploy_side(0, 0, 1);
  deploy_side(0, 1, 0);
  uint8_t first_slot = ds_u8(static_cast<uint16_t>(record(0) + 40));
  // The first kind-0 unit takes the first of the four skirmish slots.
  EXPECT_EQ(unit(p0).moves[0], first_slot);
  EXPECT_EQ(unit(p0).x, slot_x(0, first_slot, 0));
  EXPECT_EQ(unit(p0).y, slot_y(0, first_slot, 0));
  // Then slot 0 for the rest, the commander at 16.
  EXPECT_EQ(unit(p1).moves[0], 0);
  EXPECT_EQ(unit(p1).x, slot_x(0, 0, 0));
  EXPECT_EQ(unit(pc).moves[0], kCommanderSlot);
  EXPECT_EQ(unit(pc).y, slot_y(0, kCommanderSlot, 0));
  // The foe: kind 1 at its column and row, kind 0 lowered by one in x and y,
  // kind 2 by its width - 1 in x only.
  EXPECT_EQ(unit(e1).moves[0], kKind1Slot);
  EXPECT_EQ(unit(e1).x, ds_i8(kKind1Columns));
  EXPECT_EQ(unit(e1).y, ds_i8(kKind1Rows));
  EXPECT_EQ(unit(e0).x, slot_x(0, first_slot, 1) - 1);
  EXPECT_EQ(unit(e0).y, slot_y(0, first_slot, 1) - 1);
  EXPECT_EQ(unit(e2).x, slot_x(0, 0, 1) - (unit_width(kKindFirst) - 1));
  EXPECT_EQ(unit(e2).y, slot_y(0, 0, 1));
  for (int i : {p0, p1, pc, e1, e0, e2}) EXPECT_EQ(grid_cell(unit(i).x, unit(i).y), i) << i;
}

TEST_F(LandBattleDeploy, LaterKind1UnitsReadPastTheColumns) {
  int f = 2;
  int units[7];
  for (int& u : units) u = add_new(kKindFoeOnly, 1);
  deploy_side(f, 1, 0);
  // The seventh kind-1 unit takes the first column of the next formation.
  EXPECT_EQ(unit(units[6]).x, ds_i8(static_cast<uint16_t>(kKind1Columns + 6 * f + 6)));
  EXPECT_EQ(unit(units[6]).x, ds_i8(static_cast<uint16_t>(kKind1Columns + 6 * (f + 1))));
}

TEST_F(LandBattleDeploy, UnitsBeyondTheLastSlotStayOffTheGrid) {
  int first = 0;
  for (int n = 0; n < 24; ++n) {
    int i = add_new(kKindFirst, 0);
    if (n == 0) first = i;
  }
  deploy_side(0, 0, 1);
  int placed = 0, waiting = 0, at_origin = 0;
  for (int i = first; i < battle.unit_count; ++i) {
    if (unit(i).moves[0] == kNoMove) {
      ++waiting;
      at_origin += unit(i).x == 0 && unit(i).y == 0;
    } else {
      ++placed;
      EXPECT_EQ(grid_cell(unit(i).x, unit(i).y), i);
    }
  }
  // Slots 0..16 hold a unit each (a unit that is no commander may take the
  // commander's slot); slot 17 lies outside the field, so the unit that tried
  // it keeps that place unmarked and the rest stay at (0, 0).
  EXPECT_EQ(placed, 17);
  EXPECT_EQ(waiting, 7);
  EXPECT_EQ(at_origin, 6);
}

TEST_F(LandBattleSetUp, ApplyTacticFromTheTable) {
  tactics_data = Bytes(kTacticsTableSize, 0);
  for (int i = 0; i < kTacticsTableSize; ++i) (*tactics_data)[static_cast<size_t>(i)] = static_cast<uint8_t>(i);
  uint16_t rec = tactic_record(0, 0);
  ds_set_u16(static_cast<uint16_t>(rec + 2), 620);     // wraps at 629
  ds_set_u16(static_cast<uint16_t>(rec + 4), 0xFFFF);  // no move
  ds_set_u16(static_cast<uint16_t>(rec + 6), 3);
  int a = add_unit(kKindFirst, 0, 20, 30, 3);
  unit(a).moves[0] = 12;
  int b = add_unit(kKindFirst, 1, 20, 10, 1);
  unit(b).moves[0] = 12;
  int k = add_unit(kKindFoeOnly, 1, 10, 22, 1);
  unit(k).moves[0] = kKind1Slot;
  unit(k).moves[1] = 7;
  int gone = add_unit(kKindSecond, 1, 30, 10, 1);
  unit(gone).state = kStateOut;
  unit(gone).moves[0] = 3;
  apply_tactic(rec, 0);
  apply_tactic(rec, 1);
  EXPECT_EQ(unit(a).moves[0], (620 + 12) % 629);
  EXPECT_EQ(unit(a).moves[1], kNoMove);
  EXPECT_EQ(unit(a).moves[2], 15);
  EXPECT_EQ(unit(a).state, kStateHolding);
  EXPECT_EQ(unit(b).moves[0], ((620 + 12) % 629) ^ 0x80);  // mirrored direction
  EXPECT_EQ(unit(b).moves[2], 15 ^ 0x80);
  EXPECT_EQ(unit(k).moves[0], make_move(1, 11));
  EXPECT_EQ(unit(k).moves[1], 7);
  // A unit already out stays out: revived it could never be struck.
  EXPECT_EQ(unit(gone).state, kStateOut);
  EXPECT_EQ(unit(gone).moves[0], 3);

  // Without a table every entry reads 128: the foe's become 0.
  tactics_data.reset();
  apply_tactic(rec, 0);
  apply_tactic(rec, 1);
  EXPECT_EQ(unit(a).moves[0], kNoMove);
  EXPECT_EQ(unit(b).moves[0], 0);
  EXPECT_EQ(unit(b).moves[1], kNoMove);
}

}  // namespace
