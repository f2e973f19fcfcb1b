// The duel's rules on the demo tables: movement in 8.8 fixed point, distance
// and bearings, turning and speed levels, the scrolling sea, ramming, the
// grapple, the arrow volleys and the heavy missile.
#include "battles/naval_duel.h"

#include "battles/naval_fixture.h"
#include "engine/clock.h"

namespace {

// Both flagships are type 0. place also zeroes the 8.8 fractions and restores hull, crew, missile
// and volleys, so every case in a loop starts from the same ships.
class NavalDuel : public NavalFixture {
 protected:
  void SetUp() override {
    NavalFixture::SetUp();
    load_duel(0, 0);
  }
  static void place(NavalShip s, int x, int y, int heading) {
    s.set_x(static_cast<int16_t>(x));
    s.set_y(static_cast<int16_t>(y));
    s.set_frac_x(0);
    s.set_frac_y(0);
    s.set_heading(static_cast<uint8_t>(heading));
    s.set_hull(40);
    s.set_crew(60);
    s.set_missile_state(0);
    s.set_arrows_active(0);
  }
  // Makes timer slot k of ship s run out `ticks` ago.
  static void age_timer(int s, int k, uint32_t ticks) { naval_timers[s][k] = current_tick() - ticks; }
  // The raw draws the generator will give next, without taking them.
  static std::vector<uint16_t> next_draws(int n) {
    uint16_t a = rng_state_a, b = rng_state_b;
    std::vector<uint16_t> r;
    for (int i = 0; i < n; ++i) r.push_back(random_raw());
    // Restoring the state lets the code under test take these same draws next.
    rng_state_a = a;
    rng_state_b = b;
    return r;
  }
};

// 300 is 1 + 44/256 pixel. Each move adds 44 to the fraction (44, 88, 132, 176, 220) with one
// whole pixel each; then 264 leaves 8 and carries, so the sixth move is 2. The y fraction stays
// negative and mirrors x.
TEST_F(NavalDuel, StepsOf300AndMinus300MoveAPointByMirroredDistances) {
  ds_set_i16(kHeadingStepX + 2 * 4, 300);
  ds_set_i16(kHeadingStepY + 2 * 4, -300);
  NavalShip s = player_ship();
  place(s, 100, 100, 4);
  const int fractions[6] = {44, 88, 132, 176, 220, 8};
  const int moves[6] = {1, 1, 1, 1, 1, 2};
  for (int k = 0; k < 6; ++k) {
    int x = s.x(), y = s.y();
    move_point(s.position_at(), s.fraction_at(), 4, 1);
    EXPECT_EQ(s.x() - x, moves[k]) << k;
    EXPECT_EQ(s.y() - y, -moves[k]) << k;
    EXPECT_EQ(s.frac_x(), fractions[k]) << k;
    EXPECT_EQ(s.frac_y(), -fractions[k]) << k;
  }
}

// Bearings are sixteen points: 0 north, 4 east, 12 west, and the computer's is the player's plus 8
// mod 16. Distance is the straight line: (30, 40) gives 50, and (285, 155) about 324.4, so 324.
TEST_F(NavalDuel, DistanceAndBearingsFromThePositions) {
  struct Case {
    int px, py, cx, cy;
    uint16_t distance;
    uint8_t bearing;  // the player's; the computer's is opposite
  } cases[] = {
      {100, 100, 100, 100, 0, 0},   // one point: bearing 0 and 8
      {200, 100, 100, 100, 100, 12},  // the enemy to the west
      {100, 100, 100, 50, 50, 0},     // to the north
      {0, 0, 30, 40, 50, 6},          // south-east, nearest of the sixteen
      {300, 170, 15, 15, 324, 13},    // far apart: a step of a quarter
      {-30000, 0, 30000, 0, 60000, 0},  // no overflow; no point near enough: 0
  };
  for (const Case& c : cases) {
    place(player_ship(), c.px, c.py, 0);
    place(computer_ship(), c.cx, c.cy, 0);
    update_distance_and_bearings();
    EXPECT_EQ(ship_distance(), c.distance) << c.px << "," << c.py;
    EXPECT_EQ(player_ship().bearing(), c.bearing) << c.px << "," << c.py;
    EXPECT_EQ(computer_ship().bearing(), (c.bearing + 8) & 15) << c.px << "," << c.py;
  }
}

// From heading 3, with way on and 50 ticks since the last turn, a request of +1 or -1 turns one
// point and is cleared. Stopped, the request is only cleared; after just 2 ticks it waits.
TEST_F(NavalDuel, TurningNeedsWayOnTheShipAndTheTurnInterval) {
  struct Case {
    int level;
    uint32_t ticks_since_turn;
    int8_t request;
    int heading_after;
    int8_t request_after;
  } cases[] = {
      {0, 50, 1, 3, 0},    // stopped: the request is only cleared
      {1, 50, 1, 4, 0},    {2, 50, -1, 2, 0}, {3, 50, 1, 4, 0}, {4, 50, 1, 4, 0},
      {2, 2, 1, 3, 1},     // too soon: the request waits
  };
  for (const Case& c : cases) {
    NavalShip p = player_ship();
    place(p, 150, 100, 3);
    place(computer_ship(), 50, 100, 4);
    p.set_speed(table_u8(kSpeedByTypeAndLevel, c.level));
    p.set_turn_request(c.request);
    age_timer(kPlayerShip, kTurnTimer, c.ticks_since_turn);
    turn_ships();
    EXPECT_EQ(p.heading(), c.heading_after) << c.level;
    EXPECT_EQ(p.turn_request(), c.request_after) << c.level;
  }
}

// A step down from level 1 waits while the oars are at frame 3, keeping the request; at frame 6 it
// reaches level 0 with speed 0 and no song.
TEST_F(NavalDuel, SpeedLevelsStopOnlyWithTheOarsAtRest) {
  NavalShip p = player_ship();
  place(p, 150, 100, 12);
  p.set_speed_level(1);
  p.set_level_request(-1);
  p.set_oar_frame(3);
  age_timer(kPlayerShip, kLevelTimer, 100);
  update_speed_level(kPlayerShip);
  EXPECT_EQ(p.speed_level(), 1);
  EXPECT_EQ(p.level_request(), -1);
  p.set_oar_frame(6);
  update_speed_level(kPlayerShip);
  EXPECT_EQ(p.speed_level(), 0);
  EXPECT_EQ(p.speed(), 0);
  EXPECT_EQ(current_song, kNoSong);  // silence at speed 0

  // A step up from 0 gives level 1, a status-message timer of 10 and rowing song 1, without the
  // level timer being aged again.
  p.set_level_request(1);
  update_speed_level(kPlayerShip);
  EXPECT_EQ(p.speed_level(), 1);
  EXPECT_EQ(ds_u8(kStatusMessageTimer), 10);
  EXPECT_EQ(current_song, table_u8(kRowingSongs, 1));

  // At level 4 the step up is dropped and its request cleared.
  p.set_speed_level(4);
  p.set_level_request(1);
  age_timer(kPlayerShip, kLevelTimer, 100);
  update_speed_level(kPlayerShip);
  EXPECT_EQ(p.speed_level(), 4);
  EXPECT_EQ(p.level_request(), 0);
  EXPECT_EQ(p.speed(), table_u8(kSpeedByTypeAndLevel, 4));
}

// Ten pixels apart, the player's volley starts at range 7 and after one 9-tick step is at 1 with
// no one hit. The next step lands, and the one after ends it.
TEST_F(NavalDuel, AVolleyAtDistanceTenLandsOnItsSecondStep) {
  NavalShip p = player_ship(), c = computer_ship();
  place(p, 160, 100, 0);
  place(c, 150, 100, 0);
  c.set_missile_state(1);  // only the player's volley flies
  update_distance_and_bearings();
  start_volleys();
  ASSERT_EQ(p.arrows_active(), 255);
  EXPECT_EQ(p.arrows_range(), 7);
  EXPECT_EQ(c.arrows_active(), 0);

  update_ship_boxes();
  age_timer(kPlayerShip, kWeaponTimer, 9);
  update_arrows(kPlayerShip);
  EXPECT_EQ(p.arrows_range(), 1);
  EXPECT_EQ(c.crew(), 60);

  std::vector<uint16_t> draws = next_draws(10);
  uint32_t hits = 0;
  // Each predicted draw maps to 0..99 as (r × 100) >> 16, so r = 32768 gives 50, and hits if below
  // the player's arrow chance for the difficulty.
  for (uint16_t r : draws)
    if (((uint32_t{r} * 100) >> 16) < table_u8(kPlayerArrowChance, naval_difficulty())) ++hits;
  age_timer(kPlayerShip, kWeaponTimer, 9);
  update_arrows(kPlayerShip);
  EXPECT_EQ(c.crew(), 60 - hits);
  EXPECT_EQ(p.arrows_active(), 255);
  age_timer(kPlayerShip, kWeaponTimer, 9);
  update_arrows(kPlayerShip);
  EXPECT_EQ(p.arrows_active(), 0);
}

// Heading east from x 20, the range is 90. A ship 85 ahead is hit; ships 50 and 120 ahead are not,
// and the missile ends as a splash at frame 51. A hit clears the missile, takes the difficulty's
// damage off the hull and sets a fire counter of 10 to 59.
TEST_F(NavalDuel, TheMissileHitsOnlyOnTheLastFifteenPixelsOfItsRange) {
  struct Case {
    int target_ahead;
    bool hit;
  } cases[] = {{50, false}, {85, true}, {120, false}};
  for (const Case& k : cases) {
    NavalShip p = player_ship(), c = computer_ship();
    place(p, 20, 100, 4);  // heading east
    place(c, 20 + k.target_ahead, 100, 0);
    update_distance_and_bearings();
    update_ship_boxes();
    age_timer(kPlayerShip, kMissileCooldownTimer, 145);
    fire_heavy_missile(kPlayerShip);
    ASSERT_EQ(p.missile_state(), 255);
    if (k.target_ahead < 90) {
      EXPECT_EQ(p.missile_range(), 90);
    }
    for (int step = 0; step < 10 && p.missile_state() == 255; ++step) {
      age_timer(kPlayerShip, kWeaponTimer, 7);
      update_heavy_missile(kPlayerShip);
    }
    if (k.hit) {
      EXPECT_EQ(p.missile_state(), 0) << k.target_ahead;
      EXPECT_EQ(c.hull(), 40 - table_u8(kPlayerMissileDamage, naval_difficulty())) << k.target_ahead;
      EXPECT_GE(c.fire_counter(), 10);
      EXPECT_LT(c.fire_counter(), 60);
    } else {
      EXPECT_EQ(p.missile_state(), 1) << k.target_ahead;  // the splash
      EXPECT_EQ(p.missile_frame(), 51);
      EXPECT_EQ(c.hull(), 40) << k.target_ahead;
    }
  }
}

// From frame 51 the splash takes seven 7-tick steps to leave state 1. Then a shot needs the
// cooldown aged 145 ticks; 144 leaves the missile at 0.
TEST_F(NavalDuel, TheSplashShowsSevenFramesAndAMissileWaitsForItsCooldown) {
  NavalShip p = player_ship();
  place(p, 100, 100, 4);
  place(computer_ship(), 180, 60, 0);
  p.set_missile_state(1);
  p.set_missile_frame(51);
  int steps = 0;
  while (p.missile_state() == 1 && steps < 20) {
    age_timer(kPlayerShip, kWeaponTimer, 7);
    update_heavy_missile(kPlayerShip);
    ++steps;
  }
  EXPECT_EQ(steps, 7);
  age_timer(kPlayerShip, kMissileCooldownTimer, 144);
  fire_heavy_missile(kPlayerShip);
  EXPECT_EQ(p.missile_state(), 0);
  age_timer(kPlayerShip, kMissileCooldownTimer, 145);
  fire_heavy_missile(kPlayerShip);
  EXPECT_EQ(p.missile_state(), 255);
}

// Heading north at (150, 100), ships 20 to starboard and 15 to port are caught (bit 1), while 50
// to starboard is out of reach. Each of these takes one off the timer of 20; a ship 30 dead ahead
// gets no swing and the timer drops to 0.
TEST_F(NavalDuel, TheGrappleCatchesAShipAbeamAndNotOneAhead) {
  struct Case {
    int cx, cy;
    uint8_t bits;
    uint8_t timer_after;
  } cases[] = {
      {170, 100, 1, 19},  // abeam to starboard, within the grapple's reach
      {135, 100, 1, 19},  // abeam to port
      {200, 100, 0, 19},  // abeam but beyond reach
      {150, 70, 0, 0},    // dead ahead: no swing
  };
  for (const Case& k : cases) {
    NavalShip p = player_ship();
    place(p, 150, 100, 0);
    place(computer_ship(), k.cx, k.cy, 0);
    update_distance_and_bearings();
    update_ship_boxes();
    p.set_grapple_timer(20);
    draw_target = back_buffer;
    EXPECT_EQ(swing_grapple(kPlayerShip), k.bits) << k.cx << "," << k.cy;
    EXPECT_EQ(p.grapple_timer(), k.timer_after) << k.cx << "," << k.cy;
  }
}

// The damage d is 3 × the ram-power entry at index 6, plus the first draw's top four bits, minus
// 8; a draw of 0x9000 adds 1. It is halved for headings one apart, and the second draw scales the
// crew loss as r × d / 65536. Bow against bow, both hulls lose d and the bits are 3.
TEST_F(NavalDuel, RammingHurtsTheRammedAndBowAgainstBowBoth) {
  struct Case {
    int player_heading, computer_heading;
    bool halved, both;
  } cases[] = {
      {12, 4, false, true},   // headings 8 apart: bow against bow
      {12, 13, true, false},  // 1 apart: a glancing blow
      {12, 0, false, false},  // across the bows
  };
  for (const Case& k : cases) {
    NavalShip p = player_ship(), c = computer_ship();
    place(p, 150, 100, k.player_heading);
    place(c, 140, 100, k.computer_heading);
    p.set_speed_level(3);
    p.set_crew(200);
    c.set_crew(200);
    ds_set_u16(kRammer, kPlayerShip);
    update_ship_boxes();
    std::vector<uint16_t> r = next_draws(3);
    auto power = static_cast<uint8_t>(3 * table_u8(kRamPower, 2 * 3 + 0) + (r[0] >> 12) - 8);
    uint8_t d = k.halved ? static_cast<uint8_t>(power >> 1) : power;
    uint8_t bits = ram_test();
    EXPECT_EQ(c.hull(), static_cast<int8_t>(40 - d)) << k.computer_heading;
    EXPECT_EQ(c.crew(), 200 - (uint32_t{r[1]} * d) / 65536) << k.computer_heading;
    EXPECT_EQ(p.hull(), k.both ? static_cast<int8_t>(40 - d) : 40) << k.computer_heading;
    EXPECT_EQ(bits, k.both ? 3 : 1) << k.computer_heading;
  }
}

TEST_F(NavalDuel, ShipsApartDoNotTouch) {
  place(player_ship(), 200, 100, 12);
  place(computer_ship(), 100, 100, 4);
  update_ship_boxes();
  uint16_t a = rng_state_a;
  EXPECT_EQ(ram_test(), 0);
  EXPECT_EQ(rng_state_a, a);  // no draw without contact
}

// A ship past an edge gets its own correction at once, and the other ship gets that shift as a
// fraction ×256 for its next step. Near the top together, the player moves 5 to y 15 and the
// computer's fraction gets 1280. Bits 12 mean both head out and 8 the computer alone, so 4 is the
// player's.
TEST_F(NavalDuel, TheSeaScrollsToKeepBothShipsInSight) {
  struct Case {
    int px, py, ph, cx, cy, ch;
    int px_after, py_after, cx_after, cy_after;
    uint8_t bits;
  } cases[] = {
      // Both past the top: the larger correction moves both.
      {100, 10, 0, 200, 12, 0, 100, 15, 200, 12, 0},
      // At opposite edges, each heading out: both border bits.
      {100, 10, 0, 200, 175, 8, 100, 15, 200, 170, 12},
      // At opposite edges, the player heading back in: only the computer's.
      {100, 10, 8, 200, 175, 8, 100, 15, 200, 170, 8},
      // Left and right edges.
      {310, 100, 4, 5, 100, 12, 304, 100, 15, 100, 12},
  };
  for (const Case& k : cases) {
    NavalShip p = player_ship(), c = computer_ship();
    place(p, k.px, k.py, k.ph);
    place(c, k.cx, k.cy, k.ch);
    uint8_t bits = scroll_border();
    EXPECT_EQ(bits, k.bits) << k.px << "," << k.py;
    EXPECT_EQ(p.x(), k.px_after);
    EXPECT_EQ(p.y(), k.py_after);
    EXPECT_EQ(c.x(), k.cx_after);
    EXPECT_EQ(c.y(), k.cy_after);
    // Each ship takes the other's shift at its next step.
    EXPECT_EQ(c.frac_y(), (k.py_after - k.py) * 256);
    EXPECT_EQ(p.frac_y(), (k.cy_after - k.cy) * 256);
  }
}

}  // namespace
