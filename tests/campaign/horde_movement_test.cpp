// The end of turn, stage 4: hordes wander and march, meet legions, fleets and
// Rome's garrison, and take provinces.
#include <gtest/gtest.h>

#include <set>

#include "hordes_fixture.h"
#include "support/harness.h"
#include "world/horde_fleet.h"

namespace {

using Log = std::vector<std::string>;

TEST_F(HordesTest, WanderingHordeTakesAnyNeighbourAndMarchingOneOnlyNearer) {
  // Row of 5 with gaps: 7 is farther from Rome, sea 28 and 9 nearer.
  link(5, {kNone, 7, kNone, 28, 9});
  distance(5, 3);
  distance(7, 4);
  distance(28, 2);
  distance(9, 2);
  Province(7).set_status(0);
  Province(9).set_status(0);
  struct Case {
    uint8_t mode;
    std::vector<int> candidates;
  } cases[] = {{1, {7, 28, 9}}, {0, {28, 9}}, {2, {28, 9}}};
  for (const Case& c : cases) {
    std::set<int> reached;
    for (uint32_t seed = 1; seed <= 12; ++seed) {
      Horde h = place_horde(0, 5, c.mode);
      seed_random(seed);
      const int expected = c.candidates[static_cast<size_t>(peek_below(static_cast<uint32_t>(c.candidates.size())))];
      DrawCounter counter;
      move_hordes(recorder.callouts());
      EXPECT_EQ(h.position(), expected) << int{c.mode} << " seed " << seed;
      EXPECT_EQ(counter.draws(), 1);
      EXPECT_NE(h.alive(), 0);
      reached.insert(h.position());
    }
    EXPECT_EQ(reached.size(), c.candidates.size()) << int{c.mode};
  }
  EXPECT_TRUE(recorder.log.empty());  // nobody met, nothing Roman taken
}

TEST_F(HordesTest, HordesWithoutAWayStayAndMarchersAtRomeGoHome) {
  link(0, {13});
  link(9, {4, 10});
  distance(9, 2);
  distance(4, 2);
  distance(10, 3);
  struct Case {
    int position;
    uint8_t mode;
    bool alive_after;
  } cases[] = {
      {0, 0, false},  // marching, at Rome: removed without a word
      {0, 2, false},
      {9, 0, true},   // no neighbour nearer Rome
      {17, 1, true},  // an empty row
  };
  for (const Case& c : cases) {
    Horde h = place_horde(3, c.position, c.mode);
    DrawCounter counter;
    move_hordes(recorder.callouts());
    EXPECT_EQ(h.alive() != 0, c.alive_after) << c.position;
    EXPECT_EQ(h.position(), c.position);
    EXPECT_EQ(counter.draws(), 0);
  }
  EXPECT_TRUE(recorder.log.empty());
  // Slots 11..13 are the enemy fleets' crews: they never move.
  link(6, {8});
  for (int slot = kRaiderHordeCount; slot < kHordeCount; ++slot) place_horde(slot, 6, 1);
  DrawCounter counter;
  move_hordes(recorder.callouts());
  EXPECT_EQ(counter.draws(), 0);
}

TEST_F(HordesTest, LegionsThereFightInTurnUntilOneWins) {
  link(5, {9});
  distance(5, 3);
  distance(9, 2);
  struct Case {
    int winner;  // -1: none
    Log log;
  } cases[] = {
      {2, {"report 0 9 1 ALPHA", "battle 9 2 0"}},
      {5, {"report 0 9 1 ALPHA", "battle 9 2 0", "report 0 9 4 BETA", "battle 9 5 0"}},
  };
  for (const Case& c : cases) {
    raise_legion(2, 9, 1, "ALPHA");
    raise_legion(5, 9, 4, "BETA");
    raise_legion(7, 6, 6, "GAMMA");
    Horde h = place_horde(0, 5, 0);
    Recorder r;
    r.battle_won = [&c](int, int slot, int) { return slot == c.winner; };
    move_hordes(r.callouts());
    EXPECT_EQ(r.log, c.log);
    EXPECT_EQ(h.alive(), 0);
    EXPECT_EQ(h.position(), 5);
    EXPECT_TRUE(Province(9).is_roman());
    EXPECT_FALSE(Army(5).is_free());
  }
}

TEST_F(HordesTest, UnstoppedHordeTakesTheProvinceWithoutAWord) {
  struct Case {
    int province, status, popularity_after, prestige_before, prestige_after;
  } cases[] = {
      {2, 3, 40, 100, 70},  // |(5 - 3) x 80| / 4; province 2 costs 30
      {4, 1, 80, 100, 85},  // provinces 0..5 cost 15
      {9, 4, 20, 3, 0},     // the others 5, floored at 0
      {9, 0, 80, 100, 100}, // not Roman: only the legions are lost
  };
  for (const Case& c : cases) {
    SetUp();
    link(20, {c.province});
    Province p(c.province);
    p.set_status(static_cast<uint8_t>(c.status));
    p.set_troops_a(1234);
    set_prestige(static_cast<int16_t>(c.prestige_before));
    raise_legion(1, c.province);
    General(6).set_status(kGeneralCommanding);
    Army(1).set_general(6);
    raise_legion(3, 11);
    ds_set_u16(kEnemyFleetShipType + 2, 2);  // fleet 4, at home in the province
    ds_set_u16(kEnemyFleetFullCount + 2, 9);
    Fleet(4).set_home(static_cast<uint8_t>(c.province));
    Fleet(4).set_status(kNone);
    Horde h = place_horde(1, 20, 1);
    move_hordes(recorder.callouts());

    EXPECT_EQ(h.position(), c.province);
    EXPECT_NE(h.alive(), 0);
    EXPECT_TRUE(Army(1).is_free());
    EXPECT_EQ(General(6).status(), kGeneralFree);
    EXPECT_FALSE(Army(3).is_free());
    EXPECT_EQ(p.status(), 0);
    EXPECT_EQ(p.revolted(), c.status ? kNone : 0);
    EXPECT_EQ(Fleet(4).status(), c.status ? 0 : kNone) << c.province;
    EXPECT_EQ(popularity(), c.popularity_after) << c.province;
    EXPECT_EQ(prestige(), c.prestige_after) << c.province;
    EXPECT_EQ(p.troops_a(), 1234);
    EXPECT_EQ(recorder.log, (Log{"report 1 " + std::to_string(c.province) + " 1 ALPHA",
                                 "battle " + std::to_string(c.province) + " 1 1"}));
    recorder.log.clear();
  }
}

// Player fleets 0 and 2 lie in sea 30 with the legion in slot 4 aboard fleet
// 0; the horde crosses from province 18.
class HordeAtSeaTest : public HordesTest {
 protected:
  void SetUp() override {
    HordesTest::SetUp();
    link(18, {30});
    link(30, {0, 29, 31, 28, 33});  // 29 held by an enemy, 31 farther, 28 open
    for (auto [p, d] : {std::pair{18, 2}, {30, 1}, {29, 1}, {31, 2}, {28, 1}, {33, 1}}) distance(p, d);
    for (int t = 0; t < 3; ++t) ds_set_u8(static_cast<uint16_t>(kShipCapacity + t), 100);
    place_fleet(0, 30).set_cargo(4);
    Army legion = raise_legion(4, 30);
    legion.set_fleet(0);
    place_fleet(2, 30);
    place_fleet(3, 29);  // an enemy fleet
    place_horde(2, 18, 1);
  }
};

TEST_F(HordeAtSeaTest, EachResultOfTheBattleDecidesWhoMeetsItNext) {
  struct Case {
    uint32_t first_result;
    Log log;
    int fleet0_position, fleet0_status;
  } cases[] = {
      {kNavalResultEnemyGone, {"report 2 30 0 Misenum", "naval 0 6"}, 30, 0},
      {kNavalResultBothGone, {"report 2 30 0 Misenum", "naval 0 6"}, 30, 0},
      {kNavalResultPlayerGone, {"report 2 30 0 Misenum", "naval 0 6", "report 2 30 0 Ostia", "naval 2 6"}, 30, 0},
      {kNavalResultFailed, {"report 2 30 0 Misenum", "naval 0 6", "report 2 30 0 Ostia", "naval 2 6"}, 30, 0},
      // Undecided: back to the first open sea no farther from Rome.
      {kNavalResultBothRemain, {"report 2 30 0 Misenum", "naval 0 6", "report 2 30 0 Ostia", "naval 2 6"}, 28, 1},
  };
  for (const Case& c : cases) {
    SetUp();
    Recorder r;
    bool built_after_report = true;
    r.naval_result = [&c](int f, int) {
      const uint32_t result = f == 0 ? c.first_result : kNavalResultPlayerGone;
      if (result & kNavalResultEnemyGone) Horde(Fleet(kHordeFleetSlot).cargo()).set_alive(0);
      Fleet(kHordeFleetSlot).set_cargo(kNone);
      return result;
    };
    Fleet(kHordeFleetSlot).set_cargo(kNone);
    EndOfTurnCallouts callouts = r.callouts();
    auto report = callouts.report_horde;
    callouts.report_horde = [&](int h, int p, uint32_t n, std::string_view name) {
      // The horde's fleet is built after the notice, for each fleet it meets.
      built_after_report = built_after_report && Fleet(kHordeFleetSlot).cargo() == kNone;
      report(h, p, n, name);
    };
    DrawCounter counter;
    move_hordes(callouts);
    EXPECT_EQ(r.log, c.log) << c.first_result;
    EXPECT_TRUE(built_after_report);
    EXPECT_EQ(counter.draws(), 1 + static_cast<int>(c.log.size() / 2));  // the move, a ship type per battle
    EXPECT_EQ(Horde(2).position(), 30);
    EXPECT_EQ(Fleet(0).position(), c.fleet0_position);
    EXPECT_EQ(Fleet(0).status(), c.fleet0_status);
    EXPECT_EQ(Army(4).position(), c.fleet0_position);  // the legion aboard goes with it
  }
}

TEST_F(HordeAtSeaTest, TheHordesFleetCarriesItsMen) {
  // 1,000 + 4 x 200 + 8 x 10 = 1,880 men: 18 ships' worth and an eighth more.
  // A capacity of 0 and a horde too big for the record still build a fleet.
  struct Case {
    uint8_t capacity;
    int16_t troops_a, troops_b;
    uint16_t ships;
    uint8_t men_per_ship;
  } cases[] = {{100, 1000, 200, 20, 94}, {0, 1000, 200, 2115, 0}, {1, 32000, 32000, 0xFFFF, 2}};
  for (const Case& c : cases) {
    SetUp();
    for (int t = 0; t < 3; ++t) ds_set_u8(static_cast<uint16_t>(kShipCapacity + t), c.capacity);
    Horde(2).set_troops_a(c.troops_a);
    Horde(2).set_troops_b(c.troops_b);
    Recorder r;
    r.naval_result = [&c](int, int) {
      const Fleet f(kHordeFleetSlot);
      EXPECT_EQ(f.total_ships(), c.ships);
      EXPECT_EQ(f.men_per_ship(), c.men_per_ship);
      EXPECT_EQ(f.cargo(), 2);
      EXPECT_EQ(f.position(), 30);
      EXPECT_EQ(f.status(), 0);
      Horde(2).set_alive(0);
      return kNavalResultEnemyGone;
    };
    move_hordes(r.callouts());
    EXPECT_EQ(r.log.size(), 2u);
  }
}

TEST_F(HordeAtSeaTest, AFleetWithNowhereToFallBackIsLostWithItsLegion) {
  General(8).set_status(kGeneralCommanding);
  Army(4).set_general(8);
  place_fleet(4, 28);  // the open seas are taken too
  place_fleet(5, 33);
  for (int t = 0; t < 3; ++t) Fleet(0).set_ships(t, static_cast<uint16_t>(7 + t));  // ships of every type
  recorder.naval_result = [](int, int) { return kNavalResultBothRemain; };
  move_hordes(recorder.callouts());
  EXPECT_EQ(recorder.log, (Log{"report 2 30 0 Misenum", "naval 0 6", "message The fleet is lost.",
                               "report 2 30 0 Ostia", "naval 2 6", "message The fleet is lost."}));
  EXPECT_EQ(Fleet(0).status(), kNone);
  EXPECT_EQ(Fleet(0).cargo(), kNone);
  EXPECT_TRUE(Army(4).is_free());
  EXPECT_EQ(General(8).status(), kGeneralFree);
  EXPECT_EQ(Fleet(2).status(), kNone);
  // The lost fleets' slots hold no ships for a fleet built there later; the
  // enemy fleets keep theirs.
  for (int t = 0; t < 3; ++t) {
    EXPECT_EQ(Fleet(0).ships(t), 0) << t;
    EXPECT_EQ(Fleet(2).ships(t), 0) << t;
  }
  EXPECT_EQ(Fleet(4).ships(0), 10);
  // An enemy fleet out of service does not block a sea.
  SetUp();
  Fleet(3).set_status(kNone);
  Recorder again;
  again.naval_result = [](int, int) { return kNavalResultBothRemain; };
  move_hordes(again.callouts());
  EXPECT_EQ(Fleet(0).position(), 29);
}

// A marching horde from Etruria (13) attacks Rome; Rome keeps a garrison of
// its own men under a general drawn from the pool.
class RomeAttackedTest : public HordesTest {
 protected:
  void SetUp() override {
    HordesTest::SetUp();
    link(13, {0});
    distance(13, 1);
    Province rome(0);
    rome.set_status(4);
    rome.set_troops_a(800);
    rome.set_troops_b(100);
    rome.set_troop_training(33);
    for (int g = 0; g < kGeneralCount; ++g) General(g).set_status(kGeneralFree);
    harness.events.close_at(0);  // the appointment's message box returns at once
  }
  static int commanding() {
    int n = 0;
    for (int g = 0; g < kGeneralCount; ++g) n += General(g).status() == kGeneralCommanding;
    return n;
  }
  testing_support::Harness harness;
};

TEST_F(RomeAttackedTest, TheGarrisonHoldsThenFallsAndItsGeneralsGoBackToThePool) {
  Army garrison(kGarrisonSlot);
  garrison.set_general(kNone);
  place_horde(0, 13, 0, 7);
  recorder.battle_won = [&garrison](int, int slot, int) {
    EXPECT_EQ(slot, kGarrisonSlot);
    EXPECT_EQ(garrison.troops_a(), 800);  // Rome's men
    EXPECT_EQ(garrison.troops_b(), 100);
    garrison.set_troops_a(700);  // the survivors
    garrison.set_troops_b(90);
    return true;
  };
  move_hordes(recorder.callouts());
  EXPECT_EQ(recorder.log, (Log{"message Warriors of P7 attack Rome!", "battle 0 12 0"}));
  EXPECT_EQ(garrison.training(), 33);
  EXPECT_EQ(garrison.fleet(), kNone);
  EXPECT_EQ(garrison.home_province(), 0);
  EXPECT_EQ(garrison.number(), 0);
  EXPECT_EQ(garrison.position(), 0);
  EXPECT_EQ(garrison.type(), 2);
  EXPECT_EQ(garrison.turn_state(), 0);
  EXPECT_EQ(garrison.met_kind1(), 0);
  EXPECT_EQ(Province(0).troops_a(), 700);
  EXPECT_EQ(Province(0).troops_b(), 90);
  EXPECT_EQ(Horde(0).alive(), 0);
  const uint8_t first = garrison.general();
  ASSERT_TRUE(is_general(first));
  EXPECT_EQ(commanding(), 1);

  // The second attack: a new general, the first back in the pool; the battle
  // lost, Rome falls with its men as they were before it.
  place_horde(1, 13, 0, 8);
  recorder.log.clear();
  recorder.battle_won = [](int, int, int) { return false; };
  move_hordes(recorder.callouts());
  EXPECT_EQ(recorder.log, (Log{"message Warriors of P8 attack Rome!", "battle 0 12 1"}));
  EXPECT_NE(garrison.general(), first);
  EXPECT_EQ(General(first).status(), kGeneralFree);
  EXPECT_EQ(commanding(), 1);
  EXPECT_EQ(Province(0).status(), 0);
  EXPECT_EQ(Province(0).troops_a(), 700);
  EXPECT_EQ(Horde(1).position(), 0);
  EXPECT_EQ(garrison.type(), 2);
}

TEST_F(RomeAttackedTest, TheGarrisonsGeneralRule) {
  struct Case {
    uint8_t general, status;
    bool legion_has_him, replaced, old_freed;
  } cases[] = {
      {kNone, 0, false, true, false},
      {4, kGeneralCommanding, false, true, true},
      {4, kGeneralCommanding, true, true, false},  // a legion's general stays with it
      {4, kGeneralFree, false, false, false},      // kept as he is, no draw
      {4, kGeneralKilled, false, false, false},
  };
  for (const Case& c : cases) {
    SetUp();
    Army garrison(kGarrisonSlot);
    garrison.set_general(c.general);
    if (is_general(c.general)) General(c.general).set_status(c.status);
    if (c.legion_has_him) raise_legion(0, 20).set_general(c.general);
    place_horde(0, 13, 0);
    recorder.battle_won = [](int, int, int) { return true; };
    DrawCounter counter;
    move_hordes(recorder.callouts());
    EXPECT_EQ(counter.draws(), 1 + (c.replaced ? 1 : 0));
    EXPECT_EQ(garrison.general() != c.general, c.replaced);
    if (is_general(c.general) && c.replaced) {
      EXPECT_EQ(General(c.general).status(), c.old_freed ? kGeneralFree : kGeneralCommanding);
    }
  }
}

TEST_F(RomeAttackedTest, LegionsInRomeFightBeforeTheGarrison) {
  raise_legion(3, 0, 2, "ROMA");
  place_horde(0, 13, 0);
  recorder.battle_won = [](int, int slot, int) { return slot == kGarrisonSlot; };
  move_hordes(recorder.callouts());
  EXPECT_EQ(recorder.log, (Log{"report 0 0 2 ROMA", "battle 0 3 0", "message Warriors of P5 attack Rome!", "battle 0 12 0"}));
  EXPECT_TRUE(Province(0).is_roman());

  // Rome no longer Roman: no garrison, the horde walks in.
  SetUp();
  Province(0).set_status(0);
  place_horde(0, 13, 0);
  Recorder r;
  move_hordes(r.callouts());
  EXPECT_TRUE(r.log.empty());
  EXPECT_EQ(Horde(0).position(), 0);
  EXPECT_EQ(Army(kGarrisonSlot).type(), 2);  // prepared all the same
}

}  // namespace
