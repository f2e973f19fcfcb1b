/*
 * Resolves one strategic turn by running stages in a fixed order. Popularity and unrest come
 * first, then armies and fleets. Next come the provinces, whose turn income feeds the later
 * stages, and then the hordes and enemy fleets from kFirstHordeTurn on. A false result from the
 * prestige stage ends the turn there, and a true result from the unrest events skips the random
 * event.
 */
#include "campaign/end_of_turn.h"

#include <algorithm>

#include "world/campaign_state.h"
#include "campaign/hordes_and_enemy_fleets.h"
#include "campaign/prestige_and_events.h"
#include "campaign/province_economy.h"

namespace {

void stir_unrest(Province p) {
  int unrest = p.unrest();
  // The cap comes before the addition, so unrest stops at 100: 90 gives 85+15=100, and 20 gives
  // 35.
  p.set_unrest(static_cast<int8_t>(std::min(unrest, 85) + 15));
}

}  // namespace

void recover_popularity_and_stir_unrest() {
  // Popularity rises by 5 up to 100: 97 gives 95+5=100.
  set_popularity(static_cast<uint8_t>(std::min<int>(popularity(), 95) + 5));
  // Rome's event, on province 0, is tested first, so it is run instead of a province event.
  if (ds_i16(kRomeUnrestActive) != 0) {
    stir_unrest(Province(0));
  } else if (ds_i16(kProvinceUnrestActive) != 0) {
    int target = ds_u8(kProvinceUnrestTarget);
    // A province no longer Roman is no longer the event's (run_unrest_events ends it).
    if (is_province(target) && Province(target).is_roman()) stir_unrest(Province(target));
  }
}

void replenish_armies_and_fleets() {
  for (int slot = 0; slot < kLegionCount; ++slot) {
    Army a(slot);
    if (a.is_free()) continue;
    a.set_turn_state(0);
    // Training rises by 2 up to 99: 98 gives 97+2=99.
    a.set_training(static_cast<uint8_t>(std::min<int>(a.training(), 97) + 2));
    if (a.fleet() != kNone) continue;  // aboard: no recruits at sea
    int type = a.type();
    if (type > 2) continue;  // only types 0..2 have caps
    int cap_a = ds_i16(static_cast<uint16_t>(kArmyCapA + 2 * type));
    // The caps are 16-bit entries indexed by type. Troops A grow by 100 and troops B by 10, each
    // up to its cap. Type 0 gets no B troops.
    a.set_troops_a(static_cast<int16_t>(std::min(a.troops_a() + 100, cap_a)));
    if (type != 0) {
      int cap_b = ds_i16(static_cast<uint16_t>(kArmyCapB + 2 * type));
      a.set_troops_b(static_cast<int16_t>(std::min(a.troops_b() + 10, cap_b)));
    }
  }
  for (int f = 0; f < kPlayerFleetCount; ++f)
    if (!Fleet(f).is_free()) Fleet(f).set_status(0);
}

void run_end_of_turn(const EndOfTurnCallouts& callouts) {
  recover_popularity_and_stir_unrest();
  replenish_armies_and_fleets();
  uint32_t turn_income = update_provinces(callouts);
  if (turn() >= kFirstHordeTurn) run_hordes_and_enemy_fleets(callouts);
  if (!settle_prestige_rank_and_treasury(turn_income, callouts)) return;
  if (run_unrest_events(callouts)) return;
  run_random_event(turn_income, callouts);
}
