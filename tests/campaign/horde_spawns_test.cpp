// The end of turn, stage 4: new hordes from the tables and raiders, the
// regrowth of hordes and enemy fleets, and when the stage runs at all.
#include <gtest/gtest.h>

#include "campaign/end_of_turn.h"
#include "hordes_fixture.h"

namespace {

void set_weights(int era, std::initializer_list<int> w) {
  int k = 0;
  for (int v : w) ds_set_u8(static_cast<uint16_t>(kSpawnWeights + kSpawnWeightSlots * era + k++), static_cast<uint8_t>(v));
}

void set_spawn(int slot, int province, int home) {
  ds_set_u8(static_cast<uint16_t>(kSpawnProvince + slot), static_cast<uint8_t>(province));
  ds_set_u8(static_cast<uint16_t>(kSpawnHome + slot), static_cast<uint8_t>(home));
}

// The next draws below 100 are exactly these.
void seed_draws(std::initializer_list<int> values) {
  seed_where([&] {
    for (int v : values)
      if (random_below(100) != v) return false;
    return true;
  });
}

class HordeSpawnsTest : public HordesTest {
 protected:
  void SetUp() override {
    HordesTest::SetUp();
    for (int p = 0; p < kProvinceCount; ++p) Province(p).set_status(p < 3 ? 1 : 0);
    Province source(14);
    source.set_troops_a_max(1500);
    source.set_troops_b_max(250);
    source.set_kind1_troops(30);
    source.set_steadiness(44);
    source.set_troop_training(55);
  }
};

TEST_F(HordeSpawnsTest, ChanceRisesByTenToFiftyAndFallsToTenAfterATableSpawn) {
  const std::pair<int, int> rising[] = {{0, 10}, {10, 20}, {20, 30}, {30, 40}, {40, 50}, {50, 50}, {200, 50}};
  for (auto [before, after] : rising) {
    ds_set_u8(kHordeSpawnChance, static_cast<uint8_t>(before));
    seed_draws({99});
    spawn_hordes();
    EXPECT_EQ(ds_u8(kHordeSpawnChance), after) << before;
  }
  // Tested after the raise: at 40 a draw of 49 spawns, at 39 one of 49 does not.
  for (auto [before, spawned] : {std::pair{40, true}, {39, false}}) {
    ds_set_u8(kHordeSpawnChance, static_cast<uint8_t>(before));
    seed_draws({49});
    spawn_hordes();
    EXPECT_EQ(ds_u8(kHordeSpawnChance), spawned ? 10 : before + 10) << before;
  }
}

TEST_F(HordeSpawnsTest, TableRowFollowsTheEraAndSlotTheWeights) {
  // Era e puts all its weight on slot e; each slot spawns in province 14.
  for (int e = 0; e < kSpawnEras; ++e) {
    std::initializer_list<int> none = {0, 0, 0, 0, 0, 0, 0};
    set_weights(e, none);
    ds_set_u8(static_cast<uint16_t>(kSpawnWeights + kSpawnWeightSlots * e + e), 100);
  }
  for (int slot = 0; slot < kSpawnSlots; ++slot) set_spawn(slot, 14, 20 + slot);
  const std::pair<int, int> eras[] = {{5, 0}, {12, 0}, {13, 1}, {29, 3}, {36, 3}, {37, 4}, {900, 4}};
  for (auto [t, era] : eras) {
    for (int h = 0; h < kHordeCount; ++h) Horde(h).set_alive(0);
    set_turn(static_cast<uint16_t>(t));
    seed_draws({0, 50});
    spawn_hordes();
    Horde h(era);
    EXPECT_NE(h.alive(), 0) << "turn " << t;
    EXPECT_EQ(h.home(), 20 + era);
  }
  // Within a row: the first slot whose running sum exceeds the draw; slot 7
  // beyond the row's sum.
  set_turn(5);
  set_weights(0, {10, 20, 0, 0, 0, 0, 5});
  const std::pair<int, int> draws[] = {{0, 0}, {9, 0}, {10, 1}, {29, 1}, {30, 6}, {34, 6}, {35, 7}, {99, 7}};
  for (auto [r2, slot] : draws) {
    for (int h = 0; h < kHordeCount; ++h) Horde(h).set_alive(0);
    seed_draws({0, r2});
    spawn_hordes();
    EXPECT_NE(Horde(slot).alive(), 0) << r2;
  }
}

TEST_F(HordeSpawnsTest, TableSpawnFillsTheSlotFromItsProvince) {
  set_weights(0, {0, 0, 0, 100});
  set_spawn(3, 14, 21);
  set_turn(5);
  seed_draws({0, 0});
  DrawCounter counter;
  spawn_hordes();
  EXPECT_EQ(counter.draws(), 2);
  Horde h(3);
  EXPECT_EQ(h.mode(), 0);
  EXPECT_EQ(h.position(), 14);
  EXPECT_EQ(h.home(), 21);
  EXPECT_EQ(h.troops_a(), 1500);
  EXPECT_EQ(h.troops_b(), 250);
  EXPECT_EQ(h.kind1_troops(), 30);
  EXPECT_EQ(h.steadiness(), 44);
  EXPECT_EQ(h.training(), 55);
  EXPECT_EQ(h.alive(), -1);
  EXPECT_EQ(ds_u8(kHordeSpawnChance), 10);

  // Its province Roman: nothing appears, and the chance still falls.
  h.set_alive(0);
  Province(14).set_status(2);
  ds_set_u8(kHordeSpawnChance, 40);
  seed_draws({0, 0});
  spawn_hordes();
  EXPECT_EQ(h.alive(), 0);
  EXPECT_EQ(ds_u8(kHordeSpawnChance), 10);

  // Its slot taken: a raider instead, in slot 7.
  Horde(3).set_alive(-1);
  Horde(3).set_position(9);
  seed_draws({0, 0});
  spawn_hordes();
  EXPECT_EQ(Horde(3).position(), 9);
  EXPECT_NE(Horde(kFirstRaiderSlot).alive(), 0);
  EXPECT_EQ(ds_u8(kHordeSpawnChance), 10);
}

TEST_F(HordeSpawnsTest, RaiderChanceIsIndexedByRomanProvincesInFives) {
  const std::pair<int, int> cases[] = {{0, 0}, {4, 0}, {5, 1}, {14, 2}, {25, 5}, {26, 5}};
  for (auto [roman, row] : cases) {
    for (int p = 0; p < kProvinceCount; ++p) Province(p).set_status(p < roman ? 1 : 0);
    for (int k = 0; k < kRaiderChanceRows; ++k) ds_set_u8(static_cast<uint16_t>(kRaiderChance + k), k == row ? 100 : 0);
    for (int h = 0; h < kHordeCount; ++h) Horde(h).set_alive(0);
    seed_draws({99});
    spawn_hordes();
    EXPECT_NE(Horde(kFirstRaiderSlot).alive(), 0) << roman;
  }
}

TEST_F(HordeSpawnsTest, RaiderTakesTheFirstFreeSlotInARandomFreeProvince) {
  // Only province 26 is free: the province is drawn until it comes up.
  for (int p = 0; p < kProvinceCount; ++p) Province(p).set_status(p == 26 ? 0 : 1);
  Province(26).set_troops_a_max(900);
  Horde(7).set_alive(-1);
  Horde(8).set_alive(1);
  for (uint32_t seed : {3u, 4u, 5u}) {
    Horde(9).set_alive(0);
    seed_random(seed);
    int draws = 1;
    while (random_below(26) != 25) ++draws;
    const uint8_t mode = static_cast<int16_t>(random_raw()) >= 0 ? 1 : 0;
    seed_random(seed);
    DrawCounter counter;
    spawn_raider();
    EXPECT_EQ(counter.draws(), draws + 1);
    Horde h(9);
    EXPECT_EQ(h.position(), 26);
    EXPECT_EQ(h.home(), 26);
    EXPECT_EQ(h.mode(), mode);
    EXPECT_EQ(h.troops_a(), 900);
    EXPECT_EQ(h.alive(), -1);
  }
  // No free slot, or every province but Rome Roman: nothing, and no draw.
  struct Case {
    bool slots_full;
    int free_province;
  } cases[] = {{true, 26}, {false, 0}};
  for (const Case& c : cases) {
    for (int p = 0; p < kProvinceCount; ++p) Province(p).set_status(p == c.free_province ? 0 : 1);
    for (int s = kFirstRaiderSlot; s < kRaiderHordeCount; ++s) Horde(s).set_alive(c.slots_full ? -1 : 0);
    Horde(10).set_position(3);
    DrawCounter counter;
    spawn_raider();
    EXPECT_EQ(counter.draws(), 0);
    EXPECT_EQ(Horde(10).position(), 3);
  }
}

TEST_F(HordesTest, HordesRegrowToTheirHomesCaps) {
  Province home(6);
  home.set_troops_a_max(2000);
  home.set_troops_b_max(300);
  struct Case {
    int16_t a, b, a_after, b_after;
  } cases[] = {
      {1000, 100, 1100, 120},
      {1950, 290, 2000, 300},
      {2500, 400, 2000, 300},  // above the caps: cut down to them
      {-5, -5, 2000, 300},     // compared unsigned
  };
  for (const Case& c : cases) {
    Horde h = place_horde(4, 9, 1, 6);
    h.set_troops_a(c.a);
    h.set_troops_b(c.b);
    regrow_hordes_and_enemy_fleets();
    EXPECT_EQ(h.troops_a(), c.a_after) << c.a;
    EXPECT_EQ(h.troops_b(), c.b_after) << c.b;
  }
  Horde empty = place_horde(5, 9, 1, 6);
  empty.set_alive(0);
  regrow_hordes_and_enemy_fleets();
  EXPECT_EQ(empty.troops_a(), 1000);
}

TEST_F(HordesTest, EnemyFleetsRegrowShipsAndCrews) {
  for (int t = 0; t < 3; ++t) ds_set_u8(static_cast<uint16_t>(kShipCapacity + t), static_cast<uint8_t>(50 + 50 * t));
  struct Case {
    uint16_t type, full, ships;
    int16_t crew;
    uint16_t ships_after;
    int16_t crew_after;
    uint8_t men_per_ship;
  } cases[] = {
      {0, 20, 11, 7950, 12, 600, 50},   // 8,000 cut to 12 ships of 50
      {1, 20, 19, 100, 20, 200, 10},
      {2, 5, 5, 7999, 5, 750, 150},     // full: no new ship
      {0, 0, 0, 300, 0, 0, 77},         // no ship at all: no men per ship
  };
  for (const Case& c : cases) {
    ds_set_u16(kEnemyFleetShipType + 2, c.type);  // fleet 4, crewed by horde 12
    ds_set_u16(kEnemyFleetFullCount + 2, c.full);
    Fleet f = place_fleet(4, 33);
    f.set_ships(0, 0);
    f.set_ships(c.type, c.ships);
    f.set_men_per_ship(77);
    Horde crew = place_horde(12, 33, 0);
    crew.set_troops_a(c.crew);
    regrow_hordes_and_enemy_fleets();
    EXPECT_EQ(f.ships(c.type), c.ships_after) << c.type;
    EXPECT_EQ(crew.troops_a(), c.crew_after) << c.type;
    EXPECT_EQ(f.men_per_ship(), c.men_per_ship) << c.type;
  }
  // A fleet out of service is left alone.
  Fleet(4).set_status(kNone);
  Horde(12).set_troops_a(10);
  regrow_hordes_and_enemy_fleets();
  EXPECT_EQ(Horde(12).troops_a(), 10);
}

TEST_F(HordesTest, EnemyShipTypeFromTheDataStaysInsideItsFleet) {
  for (uint16_t type : {3, 4, 0xFFFF}) {
    ds_set_u16(kEnemyFleetShipType, type);  // fleet 3, crewed by horde 11
    ds_set_u16(kEnemyFleetFullCount, 50);
    Fleet f = place_fleet(3, 31);
    f.set_home(24);
    f.set_men_per_ship(77);
    static uint8_t before[kImageSize];
    Horde crew = place_horde(11, 31, 0);
    crew.set_troops_a(500);
    std::memcpy(before, ds_image, kImageSize);
    regrow_hordes_and_enemy_fleets();
    EXPECT_EQ(crew.troops_a(), 600) << type;  // only the crew grows
    crew.set_troops_a(500);
    EXPECT_EQ(std::memcmp(before, ds_image, kImageSize), 0) << type;
  }
}

TEST_F(HordesTest, NothingHappensBeforeTurnFive) {
  link(9, {10});  // no spawn can take effect: every weight 0, slot 7 in Roman Rome
  Province(10).set_status(0);
  for (auto [t, moved] : {std::pair{4, false}, {5, true}}) {
    Horde h = place_horde(0, 9, 1, 6);
    set_turn(static_cast<uint16_t>(t));
    ds_set_u8(kHordeSpawnChance, 30);
    run_end_of_turn(recorder.callouts());
    EXPECT_EQ(h.position(), moved ? 10 : 9) << t;
    EXPECT_EQ(h.troops_a(), moved ? 1100 : 1000) << t;
    EXPECT_EQ(ds_u8(kHordeSpawnChance) != 30, moved) << t;
  }
}

}  // namespace
