// The transient fleet in slot 6 that carries a horde met at sea, built the same
// way when a horde crosses the sea at the end of a turn and when a player fleet
// sails into one.
#pragma once
#include <cstdint>

constexpr int kHordeFleetSlot = 6;

struct HordeFleetSize {
  uint16_t ships;
  uint8_t men_per_ship;
};

// Ships of a capacity that carry a horde of `men`: one per capacity's worth, an
// eighth more, at least one; a capacity of 0 counts as 1 and the count stops at
// the largest the record holds.
HordeFleetSize horde_fleet_size(uint32_t men, uint8_t capacity);

// Draws the ship type, then fills fleet slot 6 for horde `horde_slot`.
void build_horde_fleet(int horde_slot);
