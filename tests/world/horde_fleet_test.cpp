/*
 * Tests the sizing and building of a horde's fleet. horde_fleet_size is checked on a table of men
 * and ship capacities, and build_horde_fleet is checked on a horde whose troops add up to the
 * first case of that table.
 */
#include <gtest/gtest.h>

#include <cstring>

#include "engine/random.h"
#include "world/campaign_state.h"
#include "world/horde_fleet.h"

namespace {

TEST(HordeFleet, SizeByMenAndCapacity) {
  struct Case {
    uint32_t men;
    uint8_t capacity;
    uint16_t ships;
    uint8_t men_per_ship;
  };
  // In each case men_per_ship is men divided by ships, e.g. 1,880 / 20 = 94 and 166,000 / 65,535 =
  // 2.
  const Case cases[] = {
      {1880, 100, 20, 94},           // 1,000 + 4 x 200 + 8 x 10 men
      {1000, 100, 11, 90},           // an eighth more on ten ships
      {50, 100, 1, 50},              // never fewer than one ship
      {0, 100, 1, 0},                //
      {1000, 0, 1125, 0},            // a capacity of 0 counts as 1
      {166000, 1, 0xFFFF, 2},        // the count stops at what the record holds
  };
  for (const Case& c : cases) {
    HordeFleetSize s = horde_fleet_size(c.men, c.capacity);
    EXPECT_EQ(s.ships, c.ships) << c.men << "/" << int{c.capacity};
    EXPECT_EQ(s.men_per_ship, c.men_per_ship) << c.men << "/" << int{c.capacity};
  }
}

TEST(HordeFleet, BuildFillsSlotSixAfterOneDraw) {
  std::memset(ds_image, 0, kImageSize);
  for (int t = 0; t < 3; ++t) ds_set_u8(static_cast<uint16_t>(kShipCapacity + t), 100);
  Horde h = horde(9);
  h.set_position(31);
  h.set_troops_a(1000);
  h.set_troops_b(200);
  h.set_kind1_troops(10);
  Fleet f = fleet(kHordeFleetSlot);
  for (int t = 0; t < 3; ++t) f.set_ships(t, 77);
  f.set_status(0xFF);

  // Records the one type draw and the value that follows it, then reseeds so build_horde_fleet
  // starts from the same state.
  seed_random(1234);
  int type = random_below(3);
  uint16_t after = random_raw();
  seed_random(1234);
  build_horde_fleet(9);

  for (int t = 0; t < 3; ++t) EXPECT_EQ(f.ships(t), t == type ? 20 : 0);
  EXPECT_EQ(f.position(), 31);
  EXPECT_EQ(f.status(), 0);
  EXPECT_EQ(f.cargo(), 9);
  EXPECT_EQ(f.men_per_ship(), 94);
  // The next raw value matches, so the build made exactly one draw.
  EXPECT_EQ(random_raw(), after);
}

}  // namespace
