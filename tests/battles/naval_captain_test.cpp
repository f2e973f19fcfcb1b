// The computer captain's choices and its order of draws, the boarding fight
// and one round of the fleets' battle.
#include "battles/naval_captain.h"

#include <SDL.h>

#include "battles/naval_duel.h"
#include "battles/naval_fixture.h"
#include "engine/clock.h"

namespace {

// Both flagships get type 0 and the same hull, crew, skill and speed level, with nothing pending.
// SetUp runs once per test, so each loop below resets per case anything an earlier case could have
// changed.
class NavalCaptain : public NavalFixture {
 protected:
  void SetUp() override {
    NavalFixture::SetUp();
    load_duel(0, 0);
    for (NavalShip s : {player_ship(), computer_ship()}) {
      s.set_hull(40);
      s.set_crew(60);
      s.set_skill(20);
      s.set_turn_request(0);
      s.set_level_request(0);
      s.set_missile_state(0);
      s.set_arrows_active(0);
      s.set_speed_level(1);
    }
  }
  static void place(NavalShip s, int x, int y, int heading) {
    s.set_x(static_cast<int16_t>(x));
    s.set_y(static_cast<int16_t>(y));
    s.set_heading(static_cast<uint8_t>(heading));
  }
  // How many draws took the generator from (a, b) to its state now.
  static int draws_since(uint16_t a, uint16_t b) {
    // Replays both recurrences from the saved pair and returns the step at which they equal the
    // live state. That is 0 if nothing was drawn, 1 after one draw, and -1 if 100000 steps never
    // match; one draw is one step of each, e.g. a × 31421 + 6927 mod 65536.
    for (int n = 0; n < 100000; ++n) {
      if (a == rng_state_a && b == rng_state_b) return n;
      a = static_cast<uint16_t>(a * 31421 + 6927);
      b = static_cast<uint16_t>(b * 6927 + 31421);
    }
    return -1;
  }
};

// The computer heads 7 with the player at bearing 4. With crew 200 against 60, the player's hull
// at 60 and 80 pixels apart, it holds course. Each other case changes one of these (crew 10, hull
// 30, or x 40 so 140 apart) and gets -1, a turn from 7 toward 4.
TEST_F(NavalCaptain, SteersByItsTablesOnlyWhenWeakerHurtOrFar) {
  struct Case {
    const char* what;
    uint16_t computer_crew;
    int8_t player_hull;
    int computer_x;
    int8_t turn;
  } cases[] = {
      {"stronger, the player's hull high, near", 200, 60, 100, 0},
      {"weaker", 10, 60, 100, -1},
      {"the player's hull low", 200, 30, 100, -1},
      {"far", 200, 60, 40, -1},
  };
  for (const Case& k : cases) {
    NavalShip c = computer_ship(), p = player_ship();
    place(c, k.computer_x, 100, 7);  // three points right of the bearing (4)
    place(p, 180, 100, 12);
    c.set_crew(k.computer_crew);
    c.set_turn_request(0);
    p.set_hull(k.player_hull);
    // Recomputed from this case's positions, else the captain would see the previous case's
    // layout.
    update_distance_and_bearings();
    run_computer_captain();
    EXPECT_EQ(c.turn_request(), k.turn) << k.what;
  }
}

// Facing the player (heading 4) with its missile free, it fires after one draw. At heading 12 it
// spends a second draw and holds fire, and with the player's missile in flight (255) it also draws
// twice; a pending turn leaves one draw and no shot.
TEST_F(NavalCaptain, FiresWhenFacingThePlayerAndDrawsInItsOrder) {
  struct Case {
    const char* what;
    int heading;
    uint8_t player_missile;
    int8_t pending_turn;
    int draws;
    bool fires;
  } cases[] = {
      {"facing: fires, one draw for the speed", 4, 0, 0, 1, true},
      {"facing away: a random heading first", 12, 0, 0, 2, false},
      {"evading the player's missile", 6, 255, 0, 2, false},
      {"a turn still pending: only the speed", 4, 255, 1, 1, false},
  };
  for (const Case& k : cases) {
    NavalShip c = computer_ship(), p = player_ship();
    place(c, 100, 100, k.heading);
    place(p, 180, 100, 12);
    c.set_missile_state(0);
    c.set_turn_request(k.pending_turn);
    p.set_missile_state(k.player_missile);
    // Slot 0's cooldown ran out 200 ticks ago, so the cooldown is not what keeps the held-fire
    // cases from shooting.
    naval_timers[0][kMissileCooldownTimer] = current_tick() - 200;
    update_distance_and_bearings();
    // The state before the call, so draws_since counts only the captain's draws.
    uint16_t a = rng_state_a, b = rng_state_b;
    run_computer_captain();
    EXPECT_EQ(draws_since(a, b), k.draws) << k.what;
    EXPECT_EQ(c.missile_state() == 255, k.fires) << k.what;
  }
}

// Crew 5 against 100, skill 0 against 90: after run_boarding(1) the computer's crew and hull are
// 0, the player's hull is untouched, and the message slots hold the computer-lost word and the
// second opening.
TEST_F(NavalCaptain, BoardingLastsTwentyRoundsAfterACrewIsGone) {
  NavalShip c = computer_ship(), p = player_ship();
  c.set_crew(5);
  c.set_skill(0);
  p.set_crew(100);
  p.set_skill(90);  // +10 for the player's own grapple
  naval_timers[0][kRoundTimer] = current_tick() - 1000;  // the first round kills
  naval_timers[0][kMoveTimer] = current_tick();
  // Return at tick 400 lets any wait for a key end; the watchdog check shows the call returned by
  // itself.
  events().key_at(400, SDLK_RETURN);
  uint32_t start = current_tick();
  run_boarding(1);
  EXPECT_EQ(p.skill(), 100);
  EXPECT_EQ(c.crew(), 0);
  EXPECT_EQ(c.hull(), 0);
  EXPECT_EQ(p.hull(), 40);
  // At least 36 + 20 × 9 = 216 ticks.
  EXPECT_GE(current_tick() - start, 36u + 20u * 9u);
  EXPECT_EQ(ds_u16(kBoardingMessage + 4), ds_u16(kBoardingComputerLost));
  EXPECT_EQ(ds_u16(kBoardingMessage), table_u16(kBoardingOpenings, 1));
  EXPECT_FALSE(events().watchdog_fired());
}

// Equal crews and hulls, both skills 0 and argument 0: nothing changes, and the message slot keeps
// its earlier word.
TEST_F(NavalCaptain, BoardingWhereNeitherSideCanKillEndsWithNoShipLost) {
  NavalShip c = computer_ship(), p = player_ship();
  c.set_skill(0);
  p.set_skill(0);
  const uint16_t message = ds_u16(kBoardingMessage + 4);
  events().key_at(600, SDLK_RETURN);
  run_boarding(0);
  EXPECT_EQ(c.hull(), 40);
  EXPECT_EQ(p.hull(), 40);
  EXPECT_EQ(c.crew(), 60);
  EXPECT_EQ(ds_u16(kBoardingMessage + 4), message);
  EXPECT_FALSE(events().watchdog_fired());
}

// Fleets 0 and 3 start with none of the three types, carrying nothing, at 100 men a ship; the
// three 16-bit loss remainders start at 0.
class FleetRound : public NavalCaptain {
 protected:
  void SetUp() override {
    NavalCaptain::SetUp();
    for (int f : {0, 3}) {
      Fleet fl(f);
      for (int t = 0; t < 3; ++t) fl.set_ships(t, 0);
      fl.set_cargo(kNone);
      fl.set_men_per_ship(100);
    }
    for (int k = 0; k < 3; ++k) ds_set_u16(static_cast<uint16_t>(kFleetLossRemainder + 2 * k), 0);
  }
};

// Fleet 0 carries army 2, which is rolled once per started 500 of its two troop counts: 1200 gives
// 3, 500 gives 1, 1 gives 1 and 0 none.
TEST_F(FleetRound, MenAboardRollOncePerFiveHundred) {
  struct Case {
    int16_t troops_a, troops_b;
    int rolls;
  } cases[] = {{1000, 200, 3}, {400, 100, 1}, {0, 0, 0}, {1, 0, 1}};
  for (const Case& k : cases) {
    Fleet(0).set_cargo(2);
    Army(2).set_troops_a(k.troops_a);
    Army(2).set_troops_b(k.troops_b);
    uint16_t a = rng_state_a, b = rng_state_b;
    EXPECT_TRUE(fleet_battle_round(0, 3));  // both fleets are empty
    EXPECT_EQ(draws_since(a, b), k.rolls) << k.troops_a + k.troops_b;
  }
}

// Nine own ships face one enemy ship that always hits, with every other roll switched off. One
// round sinks none but leaves 3 in each type's remainder; after two more rounds three ships are
// gone and counted in the ships-lost total.
TEST_F(FleetRound, LossesSpreadOverTheTypesWithTheRemaindersCarried) {
  Fleet own(0), enemy(3);
  for (int t = 0; t < 3; ++t) own.set_ships(t, 3);
  enemy.set_ships(0, 1);
  computer_ship().set_hull(-4);  // the flagship's extra rolls never hit
  ds_set_u8(kEnemyShipChance + 0, 100);  // the one enemy ship always hits
  ds_set_u8(kExtraRolls + naval_difficulty(), 0);
  for (int t = 0; t < 3; ++t) ds_set_u8(static_cast<uint16_t>(kPlayerShipChance + 3 * naval_difficulty() + t), 0);
  player_ship().set_hull(-4);
  uint32_t lost = ds_u32(kShipsLost);
  fleet_battle_round(0, 3);
  for (int t = 0; t < 3; ++t) {
    EXPECT_EQ(own.ships(t), 3) << t;
    EXPECT_EQ(ds_u16(static_cast<uint16_t>(kFleetLossRemainder + 2 * t)), 3) << t;
  }
  // Own ships still hit one time in a hundred: the enemy ship is put back.
  for (int round = 0; round < 2; ++round) {
    enemy.set_ships(0, 1);
    fleet_battle_round(0, 3);
  }
  EXPECT_EQ(own.total_ships(), 6u);
  EXPECT_EQ(ds_u32(kShipsLost), lost + 3);
}

TEST_F(FleetRound, SunkShipsTakeMenOfTheArmyAndTheHordeAboard) {
  Fleet own(0), enemy(3);
  own.set_ships(0, 1);
  own.set_cargo(2);
  Army(2).set_troops_a(800);
  Army(2).set_troops_b(200);
  enemy.set_ships(0, 1);
  enemy.set_cargo(12);
  Horde h(12);
  h.set_troops_a(300);
  h.set_troops_b(100);
  h.set_kind1_troops(100);
  computer_ship().set_hull(-4);
  player_ship().set_hull(-4);
  ds_set_u8(kEnemyShipChance + 0, 100);
  ds_set_u8(static_cast<uint16_t>(kPlayerShipChance + 3 * naval_difficulty()), 100);
  uint32_t men_lost = ds_u32(kMenLost), killed = ds_u32(kEnemyMenKilled);
  EXPECT_TRUE(fleet_battle_round(0, 3));
  // Each side lost its one ship of 100 men.
  EXPECT_EQ(Army(2).troops_b(), 200 - 5);   // (100 x 200 / 1000) / 4
  // The rest of the 100 men lost, 100 − 5 = 95, comes off troops_a.
  EXPECT_EQ(Army(2).troops_a(), 800 - 95);
  EXPECT_EQ(ds_u32(kMenLost), men_lost + 100);
  EXPECT_EQ(h.kind1_troops(), 100 - 3);  // (100 x 100 / 400) / 8
  EXPECT_EQ(h.troops_b(), 100 - 6);      // (97 x 100 / 400) / 4
  // Kind 1 lost 3, leaving the 97 used for troops_b; the rest, 100 − 3 − 6 = 91, comes off
  // troops_a.
  EXPECT_EQ(h.troops_a(), 300 - 91);
  EXPECT_EQ(ds_u32(kEnemyMenKilled), killed + 100);
}

}  // namespace
