#include "provinces/province_changes.h"

#include <gtest/gtest.h>

#include <cstring>

#include "engine/ds_image.h"
#include "world/campaign_state.h"

namespace {

// An enemy fleet disbanded when its home becomes Roman keeps its ships, so
// when the home is lost again it comes back at full strength, not with the
// fifth an emptied fleet gets.
TEST(ProvinceChanges, ADisbandedEnemyFleetKeepsItsShipsForItsReturn) {
  std::memset(ds_image, 0, kImageSize);
  ds_set_u16(kEnemyFleetShipType, 1);
  ds_set_u16(kEnemyFleetFullCount, 10);
  Fleet(3).set_home(9);
  Fleet(3).set_status(0);
  Fleet(3).set_ships(1, 6);
  Fleet(1).set_home(9);  // a player's fleet from there stays in service
  Fleet(1).set_status(0);
  disband_enemy_fleets(9);
  EXPECT_TRUE(Fleet(3).is_free());
  EXPECT_EQ(Fleet(3).ships(1), 6);
  EXPECT_EQ(Fleet(1).status(), 0);
  rebuild_enemy_fleets(9);
  EXPECT_EQ(Fleet(3).status(), 0);
  EXPECT_EQ(Fleet(3).ships(1), 10);
}

}  // namespace
