// New hordes from the spawn tables and raiders, and the regrowth of hordes and
// of the enemy fleets' ships and crews.
#include <algorithm>

#include "campaign/hordes_and_enemy_fleets.h"
#include "engine/random.h"
#include "world/campaign_state.h"

namespace {

constexpr uint8_t kSpawnChanceCap = 40;
constexpr uint8_t kSpawnChanceStep = 10;
constexpr int kTurnsPerEra = 8;

// A horde raised from province p's own people.
void fill_horde(int slot, int p, uint8_t mode, uint16_t home) {
  Horde h(slot);
  Province from(p);
  h.set_mode(mode);
  h.set_position(static_cast<uint8_t>(p));
  h.set_home(home);
  h.set_troops_a(from.troops_a_max());
  h.set_troops_b(from.troops_b_max());
  h.set_kind1_troops(from.kind1_troops());
  h.set_steadiness(from.steadiness());
  h.set_training(from.troop_training());
  h.set_alive(-1);
}

int roman_province_count() {
  int n = 0;
  for (int p = 0; p < kProvinceCount; ++p) n += Province(p).is_roman();
  return n;
}

// Slot 0..6 by the era's weights, 7 beyond their sum.
int weighted_spawn_slot(int era, uint32_t r) {
  uint32_t sum = 0;
  for (int k = 0; k < kSpawnWeightSlots; ++k) {
    sum += ds_u8(static_cast<uint16_t>(kSpawnWeights + kSpawnWeightSlots * era + k));
    if (r < sum) return k;
  }
  return kSpawnWeightSlots;
}

void table_spawn() {
  // The era changes every eight turns from the first turn of the hordes.
  const int era = std::min(static_cast<uint16_t>(turn() - kFirstHordeTurn) / kTurnsPerEra, kSpawnEras - 1);
  const int slot = weighted_spawn_slot(era, random_below(100));
  if (!Horde(slot).is_empty()) {
    spawn_raider();
    return;
  }
  const int p = ds_u8(static_cast<uint16_t>(kSpawnProvince + slot));
  if (Province(p).is_roman()) return;
  fill_horde(slot, p, 0, ds_u8(static_cast<uint16_t>(kSpawnHome + slot)));
}

void regrow_enemy_fleet(int k) {
  Fleet f(k);
  Horde crew_horde(k + kEnemyFleetCrewOffset);
  const uint16_t type = ds_u16(static_cast<uint16_t>(kEnemyFleetShipType + 2 * (k - kFirstEnemyFleet)));
  const uint16_t full = ds_u16(static_cast<uint16_t>(kEnemyFleetFullCount + 2 * (k - kFirstEnemyFleet)));
  uint16_t crew = static_cast<uint16_t>(std::min<uint16_t>(static_cast<uint16_t>(crew_horde.troops_a()), 7900) + 100);
  // A ship type from the data names one of the fleet's three counts; any
  // other value leaves the ships as they are and only the crew grows.
  if (type < 3) {
    uint16_t ships = f.ships(type);
    if (ships < full) f.set_ships(type, ++ships);
    const uint16_t room = static_cast<uint16_t>(ds_u8(static_cast<uint16_t>(kShipCapacity + type)) * ships);
    crew = std::min(crew, room);
    if (ships != 0) f.set_men_per_ship(static_cast<uint8_t>(crew / ships));
  }
  crew_horde.set_troops_a(static_cast<int16_t>(crew));
}

}  // namespace

void spawn_raider() {
  int slot = kFirstRaiderSlot;
  while (slot < kRaiderHordeCount && !Horde(slot).is_empty()) ++slot;
  if (slot == kRaiderHordeCount) return;
  bool any_free = false;
  for (int p = 1; p < kProvinceCount; ++p) any_free = any_free || !Province(p).is_roman();
  if (!any_free) return;
  int p = 0;
  do {
    p = random_below(kProvinceCount - 1) + 1;
  } while (Province(p).is_roman());
  const uint8_t mode = static_cast<int16_t>(random_raw()) >= 0 ? 1 : 0;
  fill_horde(slot, p, mode, static_cast<uint16_t>(p));
}

void spawn_hordes() {
  const uint8_t chance = static_cast<uint8_t>(std::min(ds_u8(kHordeSpawnChance), kSpawnChanceCap) + kSpawnChanceStep);
  ds_set_u8(kHordeSpawnChance, chance);
  if (random_below(100) < chance) {
    table_spawn();
    ds_set_u8(kHordeSpawnChance, kSpawnChanceStep);
    return;
  }
  const int row = roman_province_count() / 5;
  if (random_below(100) < ds_u8(static_cast<uint16_t>(kRaiderChance + row))) spawn_raider();
}

void regrow_hordes_and_enemy_fleets() {
  for (int slot = 0; slot < kRaiderHordeCount; ++slot) {
    Horde h(slot);
    if (h.is_empty()) continue;
    Province home(h.home());
    const uint32_t a = uint32_t{static_cast<uint16_t>(h.troops_a())} + 100;
    const uint32_t b = uint32_t{static_cast<uint16_t>(h.troops_b())} + 20;
    h.set_troops_a(static_cast<int16_t>(std::min<uint32_t>(a, static_cast<uint16_t>(home.troops_a_max()))));
    h.set_troops_b(static_cast<int16_t>(std::min<uint32_t>(b, static_cast<uint16_t>(home.troops_b_max()))));
  }
  for (int k = kFirstEnemyFleet; k < kFirstEnemyFleet + 3; ++k)
    if (!Fleet(k).is_free()) regrow_enemy_fleet(k);
}
