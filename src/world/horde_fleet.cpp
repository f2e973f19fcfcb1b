/*
 * Sizes and fills fleet slot 6 for a horde. build_horde_fleet weighs the horde's men and draws one
 * ship type, and horde_fleet_size turns the men and that type's capacity into a ship count and men
 * per ship.
 */
#include "world/horde_fleet.h"

#include <algorithm>

#include "engine/random.h"
#include "world/campaign_state.h"

HordeFleetSize horde_fleet_size(uint32_t men, uint8_t capacity) {
  uint32_t n = men / std::max<uint32_t>(capacity, 1);
  // E.g. 1000 men at capacity 50: 20 + 2 = 22 ships, and 1000 / 22 = 45 men per ship.
  uint32_t ships = std::clamp<uint32_t>(n + n / 8, 1, 0xFFFF);
  return {static_cast<uint16_t>(ships), static_cast<uint8_t>(men / ships)};
}

void build_horde_fleet(int horde_slot) {
  Horde h = horde(horde_slot);
  int type = random_below(3);
  uint32_t men = uint32_t{static_cast<uint16_t>(h.troops_a())} + 4 * uint32_t{static_cast<uint16_t>(h.troops_b())} +
                 8 * uint32_t{h.kind1_troops()};
  HordeFleetSize size = horde_fleet_size(men, ds_u8(static_cast<uint16_t>(kShipCapacity + type)));
  Fleet f = fleet(kHordeFleetSlot);
  for (int t = 0; t < 3; ++t) f.set_ships(t, t == type ? size.ships : 0);
  f.set_position(h.position());
  f.set_status(0);
  f.set_cargo(static_cast<uint8_t>(horde_slot));
  f.set_men_per_ship(size.men_per_ship);
}
