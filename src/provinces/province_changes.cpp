/*
 * Updates the records when a province is conquered. conquer_province makes it Roman at the
 * empire's tax rate and disbands the enemy fleets based there. add_to_population adds men, capped
 * at the province's maximum.
 */
#include "provinces/province_changes.h"

#include <algorithm>

#include "world/campaign_state.h"

namespace {

constexpr uint8_t kFirstRomanStatus = 1;
// Enemy fleet slots are 3..5; each one whose home is the province gets the status kNone.
constexpr int kFirstEnemyFleet = 3, kLastEnemyFleet = 5;

}  // namespace

void conquer_province(int p) {
  Province province(p);
  province.set_status(kFirstRomanStatus);
  province.set_turns_since_status_change(0);
  province.set_tax_rate(ds_u8(kEmpireTaxRate));
  disband_enemy_fleets(p);
}

void disband_enemy_fleets(int p) {
  for (int f = kFirstEnemyFleet; f <= kLastEnemyFleet; ++f)
    if (Fleet(f).home() == p) Fleet(f).set_status(kNone);
}

void add_to_population(int p, int32_t men) {
  Province province(p);
  const int32_t now = province.population(), most = province.population_max();
  province.set_population(static_cast<int16_t>(std::min(now + men, most)));
}
