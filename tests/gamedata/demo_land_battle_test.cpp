// The demo's formations and tactics against the largest armies its tables can
// bring: every unit and both commanders stand on the field and on the screen,
// and the tactics' moves keep an unopposed army on the field.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>

#include "battles/land_battle_setup.h"
#include "battles/land_battle_state.h"
#include "battles/land_battle_tables.h"
#include "engine/ds_image.h"
#include "gamedata/demo/land_battle.h"
#include "gamedata/demo_directory.h"
#include "world/campaign_state.h"

namespace {

int units_of(int men, int size) { return men <= 0 ? 0 : (men + size - 1) / size; }

struct Army3 {
  int kind0 = 0, kind2 = 0;
};
struct Foe3 {
  int kind1 = 0, kind0 = 0, kind2 = 0;
};

// The most units a legion can bring: each type at its caps (a raise fills
// them; growth and reinforcement never pass them), its heavy units of size
// ceil(men / 12) but at least the difficulty's smallest and at most 500.
Army3 largest_legion() {
  Army3 best;
  for (int type = 0; type < 3; ++type)
    for (int d = 0; d < 4; ++d) {
      int a = ds_i16(static_cast<uint16_t>(kArmyCapA + 2 * type)), b = ds_i16(static_cast<uint16_t>(kArmyCapB + 2 * type));
      int size = std::min(std::max(units_of(a, 12), static_cast<int>(ds_u16(static_cast<uint16_t>(kKind2MinSize + 2 * d)))), 500);
      Army3 army{units_of(b, 150), size > 0 ? units_of(a, size) : 0};
      if (army.kind0 + army.kind2 > best.kind0 + best.kind2) best = army;
    }
  return best;
}

// An upper bound of every foe of the tables, kind by kind: natives at their
// provinces' maxima, hordes as they start and as they regrow to their homes'.
Foe3 largest_table_foe() {
  Foe3 most;
  auto take = [&most](int kind1, int b, int a) {
    most.kind1 = std::max(most.kind1, units_of(kind1, 20));
    most.kind0 = std::max(most.kind0, units_of(b, 150));
    most.kind2 = std::max(most.kind2, units_of(a, 500));
  };
  for (int p = 0; p < kProvinceCount; ++p) {
    Province q(p);
    take(q.kind1_troops(), std::max(q.troops_b(), q.troops_b_max()), std::max(q.troops_a(), q.troops_a_max()));
  }
  for (int h = 0; h < kHordeCount; ++h) {
    Horde horde(h);
    if (horde.alive() != 0) take(horde.kind1_troops(), horde.troops_b(), horde.troops_a());
  }
  return most;
}

class DemoLandBattle : public ::testing::Test {
 protected:
  void SetUp() override {
    static const Bytes demo = gamedata::demo_image().image();
    std::memcpy(ds_image, demo.data(), kImageSize);
    tactics_data = gamedata::demo_tactics_table();
  }
  void TearDown() override { reset_land_battle_state(); }

  // Both sides built and deployed as the set-up does it.
  void deploy(const Army3& legion, const Foe3& foe, int player_formation, int foe_formation) {
    reset_land_battle_state();
    tactics_data = gamedata::demo_tactics_table();
    set_up_battle_grid();
    Army(0).set_troops_b(static_cast<int16_t>(150 * legion.kind0));
    // Twelve heavy units of 400 men whatever the difficulty's smallest unit.
    Army(0).set_troops_a(static_cast<int16_t>(400 * legion.kind2));
    ds_set_u8(kDifficultyLevels, 0);
    battle.foe_kind1_men = static_cast<uint8_t>(20 * foe.kind1);
    battle.foe_troops_b = static_cast<int16_t>(150 * foe.kind0);
    battle.foe_troops_a = static_cast<int16_t>(500 * foe.kind2);
    ASSERT_TRUE(build_battle_units(0));
    deploy_side(player_formation, 0, 1);
    deploy_side(foe_formation, 1, 0);
  }
};

// The most a formation holds: four skirmishers, the sixteen slots of the body
// and the commander on each side, and the foe's elephants in front.
TEST_F(DemoLandBattle, TheLargestArmiesStandWholeOnTheFieldInEveryFormation) {
  const Army3 legion = largest_legion();
  EXPECT_EQ(legion.kind0, 8);  // the caps 5000 and 1200 of a type-2 legion
  EXPECT_EQ(legion.kind2, 12);
  // Revolted natives (population and twenty times the unrest) are the largest
  // foe: 8000 men give the sixteen heavy units the body holds.
  const Foe3 foe{3, 4, 16};
  const Foe3 tables = largest_table_foe();
  EXPECT_LE(tables.kind1, foe.kind1);
  EXPECT_LE(tables.kind0, foe.kind0);
  EXPECT_LE(tables.kind2, foe.kind2);

  for (int pf = 0; pf < kFormationCount; ++pf)
    for (int ff = 0; ff < kFormationCount; ++ff) {
      deploy(legion, foe, pf, ff);
      ASSERT_EQ(battle.unit_count, 1 + (8 + 12 + 1) + (3 + 4 + 16 + 1));
      for (int i = 1; i < battle.unit_count; ++i) {
        const BattleUnit& u = battle.units[static_cast<size_t>(i)];
        SCOPED_TRACE(testing::Message() << "formations " << pf << " and " << ff << ", unit " << i << " of side "
                                        << int{u.side} << ", kind " << int{u.kind} << " at " << int{u.x} << ","
                                        << int{u.y});
        EXPECT_NE(u.state, kStateOut);
        EXPECT_NE(u.moves[0], kNoMove) << "no slot";
        // Every cell of its footprint holds it (a commander too: nobody stands
        // on him) and lies whole on the screen.
        for (int x = u.x; x < u.x + footprint_extent_x(u.kind, u.facing); ++x)
          for (int y = u.y; y < u.y + footprint_extent_y(u.kind, u.facing); ++y) {
            EXPECT_EQ(grid_cell(x, y), i);
            int sx = (x - y) * 8 + 164, sy = (x + y) * 4 - 78;
            EXPECT_TRUE(sx - 8 >= 0 && sx + 8 <= 319 && sy >= 0 && sy + 8 <= 199) << "cell " << x << "," << y;
          }
      }
      // The player's commander stands among his men, well inside the screen.
      const BattleUnit& c = battle.units[static_cast<size_t>(battle.player_general_unit)];
      int sx = (c.x - c.y) * 8 + 164, sy = (c.x + c.y) * 4 - 78;
      EXPECT_TRUE(sx >= 24 && sx <= 295 && sy >= 40 && sy <= 185) << "commander at " << sx << "," << sy;
    }
}

// Each tactic's first move, walked alone from the deployment, keeps every
// unit of both sides off the field's edge.
TEST_F(DemoLandBattle, TacticsKeepAnUnopposedArmyOnTheField) {
  const Army3 legion = largest_legion();
  const Foe3 foe{3, 4, 16};
  for (int f = 0; f < kFormationCount; ++f)
    for (int t = 0; t < kTacticCount; ++t) {
      deploy(legion, foe, f, f);
      apply_tactic(tactic_record(f, t), 0);
      apply_tactic(tactic_record(f, t), 1);
      for (int i = 1; i < battle.unit_count; ++i) {
        const BattleUnit& u = battle.units[static_cast<size_t>(i)];
        if (u.kind == kKindFoeOnly || u.moves[0] == kNoMove) continue;
        int d = move_direction(u.moves[0]);
        int step_x = d == 0 ? 1 : d == 2 ? -1 : 0, step_y = d == 1 ? 1 : d == 3 ? -1 : 0;
        // Kind 2 faces the move at once; the others' footprints are no wider.
        auto facing = static_cast<uint8_t>(d);
        for (int n = 1; n <= move_cells(u.moves[0]); ++n) {
          int x0 = u.x + n * step_x, y0 = u.y + n * step_y;
          bool on_field = y0 != 1 && y0 != 44;
          for (int x = x0; x < x0 + footprint_extent_x(u.kind, facing); ++x)
            for (int y = y0; y < y0 + footprint_extent_y(u.kind, facing); ++y) on_field &= grid_cell(x, y) != kEdgeCell;
          EXPECT_TRUE(on_field) << "formation " << f << ", tactic " << t << ", unit " << i << " of side "
                                << int{u.side} << " after " << n << " cells";
        }
      }
    }
}

}  // namespace
