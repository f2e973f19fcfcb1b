// The step of a land battle: turning, walking, blows, morale, leaving the
// field and the end countdown; the foe's targeting, attack test and idling.
#include <gtest/gtest.h>

#include "battles/land_battle_orders.h"
#include "battles/land_battle_step.h"
#include "land_battle_fixture.h"

namespace {

using LandBattleStep = BattleFixture;
using LandBattleFoe = BattleFixture;

TEST_F(LandBattleStep, TurnsTakeTwoActsForAnAboutTurnButOneForHeavyFoot) {
  struct Case {
    uint8_t kind;
    uint8_t facing, wanted;
    uint8_t after_first;
    bool done_after_first;
  };
  const Case cases[] = {
      {kKindSecond, 3, 1, 2, false},  // about-turn through facing 2
      {kKindSecond, 0, 2, 1, false},  // through facing 1
      {kKindSecond, 3, 0, 0, true},   // a quarter turn at once
      {kKindFirst, 3, 1, 1, true},    // heavy foot turns about at once
      {kKindSecond, 3, 3, 3, true},   // already facing that way
  };
  for (const Case& c : cases) {
    SetUp();
    int u = add_unit(c.kind, 0, 20, 25, c.facing);
    unit(u).turn_pending = -1;
    unit(u).moves[0] = make_move(c.wanted, 4);
    act_unit(u);
    EXPECT_EQ(unit(u).facing, c.after_first) << int(c.kind) << int(c.facing) << int(c.wanted);
    EXPECT_EQ(unit(u).turn_pending == 0, c.done_after_first);
    EXPECT_EQ(unit(u).x, 20);  // a turn neither walks nor fights
    EXPECT_EQ(unit(u).y, 25);
    if (c.done_after_first) continue;
    unit(u).frame_counter = 0;
    act_unit(u);
    EXPECT_EQ(unit(u).facing, c.wanted);
    EXPECT_EQ(unit(u).turn_pending, 0);
  }
}

TEST_F(LandBattleStep, ATurnIntoAnotherUnitWaits) {
  // The commander's shift moves it onto a friend, so the turn is undone and
  // tried again at the next act.
  ds_set_i8(static_cast<uint16_t>(kTurnShiftX + 3 * 4 + 0), 1);
  int c = add_unit(kKindCommander, 0, 20, 25, 3, 5);
  add_unit(kKindSecond, 0, 21, 25, 3);
  unit(c).turn_pending = -1;
  unit(c).moves[0] = make_move(0, 3);
  act_unit(c);
  EXPECT_EQ(unit(c).facing, 3);
  EXPECT_EQ(unit(c).x, 20);
  EXPECT_EQ(unit(c).turn_pending, -1);
  EXPECT_EQ(grid_cell(20, 25), c);
}

TEST_F(LandBattleStep, WalkingOneCellAndShiftingTheQueue) {
  int u = add_unit(kKindSecond, 0, 20, 30, 3);
  unit(u).moves[0] = make_move(3, 1);
  unit(u).moves[1] = make_move(0, 2);
  act_unit(u);
  EXPECT_EQ(unit(u).y, 29);
  EXPECT_EQ(grid_cell(20, 29), u);
  EXPECT_EQ(grid_cell(20, 31), 0);
  EXPECT_EQ(unit(u).moves[0], make_move(0, 2));
  EXPECT_EQ(unit(u).moves[1], kNoMove);
  EXPECT_EQ(unit(u).turn_pending, -1);
  EXPECT_EQ(battle.side_active[0], -1);
}

TEST_F(LandBattleStep, ABlockedSeekerWithAnEnemyAheadKeepsItsMoveAndFights) {
  weakest_blows();
  int a = add_unit(kKindSecond, 0, 20, 30, 3);
  unit(a).state = kStateSeeking;
  unit(a).moves[0] = make_move(3, 3);
  int e = add_unit(kKindSecond, 1, 20, 28, 1);
  battle.side_active[0] = 7;
  act_unit(a);
  EXPECT_EQ(unit(a).y, 30);
  EXPECT_EQ(unit(a).moves[0], make_move(3, 3));
  EXPECT_EQ(battle.side_active[0], 0);
  // Three cells of the front hold the enemy: three blows of at least one man.
  EXPECT_EQ(battle.men_after[static_cast<size_t>(e)], 150 - 3);
  EXPECT_EQ(unit(a).previous_anim, kAnimFight);
  // The enemy, not facing its attacker, is told to turn to it.
  unit(e).facing = 2;
  unit(e).previous_anim = 0;
  unit(a).frame_counter = 0;
  act_unit(a);
  EXPECT_EQ(unit(e).turn_pending, -1);
  EXPECT_EQ(unit(e).moves[0], make_move(1, 1));
}

TEST_F(LandBattleStep, BlowsByKind) {
  struct Case {
    uint8_t attacker, defender;
    uint8_t men_per_roll;
    int16_t loss;
    int draws;
  };
  // The weakest blows: every roll adds (r * 1) >> 16 = 0, so only the floor of
  // one man remains; a kind-1 defender may lose none.
  const Case cases[] = {
      {kKindSecond, kKindSecond, 25, 1, 150 / 25 + 1},
      {kKindSecond, kKindFoeOnly, 25, 0, 150 / 25 + 1},
      {kKindSecond, kKindSecond, 0, 1, 0},  // a men-per-roll of 0 makes no rolls
      {kKindCommander, kKindSecond, 25, 0, 0},
  };
  for (const Case& c : cases) {
    SetUp();
    weakest_blows();
    ds_set_u8(static_cast<uint16_t>(kMenPerRoll + c.attacker), c.men_per_roll);
    int a = add_unit(c.attacker, 0, 20, 30, 3);
    int d = add_unit(c.defender, 1, 20, 30 - unit_depth(c.defender), 1);
    unit(d).facing = 1;
    // Strike only the first cell of the front.
    for (int x = 21; x < 23; ++x) battle.grid[static_cast<size_t>(x * kGridSize + 29)] = 0;
    EXPECT_EQ(draws_made([&] { act_unit(a); }), c.draws) << int(c.attacker) << int(c.defender);
    EXPECT_EQ(150 - battle.men_after[static_cast<size_t>(d)], c.loss) << int(c.attacker) << int(c.defender);
  }
}

TEST_F(LandBattleStep, ACommanderDiesOfFiveBlows) {
  int c = add_unit(kKindCommander, 0, 20, 30, 3, 5);
  battle.player_general_unit = c;
  battle.battle_general = 0;
  General(0).set_status(kGeneralCommanding);
  int friend_unit = add_unit(kKindSecond, 0, 10, 30, 3);
  unit(friend_unit).morale = 99;
  int a = add_unit(kKindSecond, 1, 20, 31, 3);  // behind it, facing it
  for (int blow = 1; blow <= 5; ++blow) {
    unit(a).frame_counter = 0;
    act_unit(a);
    EXPECT_EQ(unit(c).men, 5 - blow);
  }
  EXPECT_EQ(unit(c).anim, kAnimDead);
  EXPECT_EQ(General(0).status(), kGeneralKilled);
  EXPECT_EQ(unit(friend_unit).morale, 99 - 15);
  EXPECT_NE(unit(a).morale, 60 - 15);  // the other side keeps its morale
}

TEST_F(LandBattleStep, Kind1UnitsStrikeTheirOwnSideAndPanicNewcomers) {
  weakest_blows();
  int k = add_unit(kKindFoeOnly, 1, 20, 20, 1, 20);
  int own = add_unit(kKindSecond, 1, 20, 22, 1);
  act_unit(k);
  EXPECT_EQ(battle.men_after[static_cast<size_t>(own)], 150 - 2);  // two cells of its front
  // A first battle against them: the struck unit may panic (one draw per blow).
  SetUp();
  weakest_blows();
  battle.first_kind1_battle[0] = 1;
  k = add_unit(kKindFoeOnly, 1, 20, 20, 1, 20);
  int victim = add_unit(kKindSecond, 0, 20, 22, 3);
  unit(victim).morale = 0;  // threshold 0: any draw above 0 routs
  act_unit(k);
  EXPECT_EQ(unit(victim).state, kStateRouted);
  EXPECT_EQ(unit(victim).moves[0], make_move(1, 44 - 22));
}

TEST_F(LandBattleStep, LeavingTheFieldAtEitherEdgeRow) {
  struct Case {
    uint8_t side;
    int y;
    uint8_t direction;
  };
  const Case cases[] = {{1, 43, 1}, {0, 2, 3}, {0, 43, 1}};
  for (const Case& c : cases) {
    SetUp();
    int u = add_unit(kKindSecond, c.side, 24, c.y, c.direction);
    unit(u).moves[0] = make_move(c.direction, 5);
    act_unit(u);
    EXPECT_EQ(unit(u).state, kStateOut) << c.y;
    EXPECT_EQ(grid_cell(24, unit(u).y), 0);
  }
}

TEST_F(LandBattleStep, RoutedUnitsAreBlockedOnlyByTheOtherSide) {
  int r = add_unit(kKindSecond, 0, 20, 30, 1);
  unit(r).state = kStateRouted;
  unit(r).moves[0] = make_move(1, 10);
  add_unit(kKindSecond, 0, 20, 32, 1);
  act_unit(r);
  EXPECT_EQ(unit(r).y, 31);  // through a friend
  SetUp();
  r = add_unit(kKindSecond, 0, 20, 30, 1);
  unit(r).state = kStateRouted;
  unit(r).moves[0] = make_move(1, 10);
  add_unit(kKindSecond, 1, 20, 32, 1);
  act_unit(r);
  EXPECT_EQ(unit(r).y, 30);  // not through a foe
  EXPECT_EQ(unit(r).moves[0], make_move(1, 10));
}

TEST_F(LandBattleStep, HeavyLossesBreakMorale) {
  int u = add_unit(kKindFirst, 0, 20, 30, 3, 500);
  unit(u).morale = 40;
  battle.men_after[static_cast<size_t>(u)] = 100;
  EXPECT_EQ(draws_made([] { morale_phase(); }), 1);
  EXPECT_EQ(unit(u).morale, 0);
  EXPECT_EQ(unit(u).men, 100);
  // Small losses leave morale alone and draw nothing.
  unit(u).morale = 40;
  battle.men_after[static_cast<size_t>(u)] = 95;
  EXPECT_EQ(draws_made([] { morale_phase(); }), 0);
  EXPECT_EQ(unit(u).morale, 40);
  // The last man gone: the death is shown next.
  battle.men_after[static_cast<size_t>(u)] = 0;
  morale_phase();
  EXPECT_EQ(unit(u).anim, kAnimDead);
}

TEST_F(LandBattleStep, TheCountdownEndsTheBattleAtThe31stCountedStep) {
  add_unit(kKindSecond, 0, 20, 30, 3);
  int c = add_unit(kKindCommander, 1, 20, 10, 1, 5);
  (void)c;
  for (int step = 1; step <= 30; ++step) EXPECT_FALSE(battle_has_ended()) << step;
  EXPECT_TRUE(battle_has_ended());
  // While both sides fight nothing is counted.
  SetUp();
  add_unit(kKindSecond, 0, 20, 30, 3);
  add_unit(kKindSecond, 1, 20, 10, 1);
  for (int step = 0; step < 40; ++step) EXPECT_FALSE(battle_has_ended());
  EXPECT_EQ(battle.end_countdown, 0);
}

TEST_F(LandBattleFoe, TargetsTheNearestEnemyBySignedDifferences) {
  struct Case {
    int dx, dy;
    uint8_t first;
  };
  const Case cases[] = {
      {6, 2, make_move(1, 1)},    // differences -6 < -2: along y first
      {-6, -2, make_move(2, 3)},  // 6 > 2: along x first
      {0, -8, make_move(3, 4)},   // no x move: the other
  };
  for (const Case& c : cases) {
    SetUp();
    int u = add_unit(kKindSecond, 1, 20, 20, 1);
    add_unit(kKindSecond, 0, 20 + c.dx, 20 + c.dy, 3);
    ai_target_nearest_enemy(u);
    EXPECT_EQ(unit(u).moves[0], c.first) << c.dx << "," << c.dy;
    EXPECT_EQ(unit(u).turn_pending, -1);
  }
  // No enemy left: the move 128, and nothing else changes.
  SetUp();
  int u = add_unit(kKindSecond, 1, 20, 20, 1);
  int gone = add_unit(kKindSecond, 0, 20, 30, 3);
  unit(gone).state = kStateRouted;
  ai_target_nearest_enemy(u);
  EXPECT_EQ(unit(u).moves[0], kNoMove);
  EXPECT_EQ(unit(u).turn_pending, 0);
}

TEST_F(LandBattleFoe, AttackTestAndIdling) {
  int u = add_unit(kKindSecond, 1, 20, 10, 1);
  battle.foe_steadiness = 0;  // (0 - v) is large unless v is 0
  battle.step_counter = 15;
  EXPECT_EQ(draws_made([&] { foe_attack_test(u); }), 0);
  battle.step_counter = 16;
  for (int k = 0; k < 16; ++k) ds_set_u8(static_cast<uint16_t>(kFoeAttackTable + k), 1);
  EXPECT_EQ(draws_made([&] { foe_attack_test(u); }), 1);
  EXPECT_EQ(unit(u).state, kStateHolding);  // v above the steadiness: never
  for (int k = 0; k < 16; ++k) ds_set_u8(static_cast<uint16_t>(kFoeAttackTable + k), 0);
  foe_attack_test(u);
  EXPECT_EQ(unit(u).state, kStateSeeking);  // 0 - 0 is below any draw but 0

  // The tenth idle step in a row with behaviour 1 sends the holding units out.
  unit(u).state = kStateHolding;
  battle.foe_tactic_behaviour = 1;
  for (int s = 0; s < 9; ++s) {
    count_foe_idle_steps();
    EXPECT_EQ(unit(u).state, kStateHolding) << s;
  }
  count_foe_idle_steps();
  EXPECT_EQ(unit(u).state, kStateSeeking);
  battle.side_active[1] = -1;
  count_foe_idle_steps();
  EXPECT_EQ(battle.idle_steps, 0);
}

}  // namespace
