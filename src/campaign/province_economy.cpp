/*
 * Runs the province stage of the end of turn. update_provinces walks the provinces in index order:
 * it regrows native garrisons, and for each Roman province it grows population, taxes, recomputes
 * loyalty and calls run_revolt when unrest less the revolt margin exceeds loyalty. Popularity and
 * prestige are shared globals that taxes, revolts and upgrades change during the walk, so each
 * province is judged on values the earlier ones have already moved.
 */
#include "campaign/province_economy.h"

#include <algorithm>

#include "campaign/end_of_turn_offsets.h"
#include "engine/message_text.h"

namespace {

constexpr size_t kRevoltMessageSize = 255;

// Prestige lost on a revolt and regained by crushing it: 30 for province 2, 15 for the others up
// to 5, and 5 beyond.
int prestige_swing(int index) {
  if (index == 2) return 30;
  return index <= 5 ? 15 : 5;
}

void regrow_native_troops(Province p) {
  p.set_troops_a(static_cast<int16_t>(std::min(p.troops_a() + 100, int{p.troops_a_max()})));
  p.set_troops_b(static_cast<int16_t>(std::min(p.troops_b() + 25, int{p.troops_b_max()})));
}

void grow_population(Province p) {
  int max = p.population_max();
  // A cap of 4000 adds 100 a turn; a cap of 1000 adds the floor of 50.
  int growth = std::max(50, static_cast<uint16_t>(max) / 40);
  p.set_population(static_cast<int16_t>(std::min(p.population() + growth, max)));
}

bool passes_upgrade(const Province& p, int status) {
  // Popularity must exceed 25 per grade held, and that product is taken in 8 bits. The province
  // also needs six turns at this status, and margin plus loyalty at least 50 over unrest.
  if (static_cast<uint8_t>(status * 25) >= popularity()) return false;
  if (p.turns_since_status_change() < 6) return false;
  return p.revolt_margin() + p.loyalty() - p.unrest() >= 50;
}

void upgrade(Province p, int status) {
  p.set_turns_since_status_change(0);
  if (status < 4) {
    p.set_status(static_cast<uint8_t>(status + 1));
    // Only a real rise adds a prestige point, on a base first capped at 255.
    set_prestige(static_cast<int16_t>(std::min<int>(prestige(), 255) + 1));
  } else {
    p.set_status(4);
  }
}

}  // namespace

Taxation tax_province(const Province& p, int status) {
  // With wealth 40 and status 2, full is 20, and rates 1 to 4 give 5, 10, 15 and 20. Unrest falls
  // by 10 or 5 at the two lowest rates, never below 0, and rises by 5, 10 or 20 at the others,
  // never past 100.
  int sw = p.wealth() * status;
  int full = sw >> 2;
  int unrest = p.unrest();
  Taxation t{p.tax_income(), p.unrest(), full};
  switch (p.tax_rate()) {
    case 0: t = {0, static_cast<int8_t>(std::max(unrest - 10, 0)), full}; break;
    case 1: t = {static_cast<uint8_t>(sw >> 4), static_cast<int8_t>(std::max(unrest - 5, 0)), full}; break;
    case 2: t = {static_cast<uint8_t>(sw >> 3), static_cast<int8_t>(std::min(unrest, 95) + 5), full}; break;
    case 3: t = {static_cast<uint8_t>((3 * full) >> 2), static_cast<int8_t>(std::min(unrest, 90) + 10), full}; break;
    case 4: t = {static_cast<uint8_t>(full), static_cast<int8_t>(std::min(unrest, 80) + 20), full}; break;
    default: break;
  }
  return t;
}

int8_t province_loyalty(int index, int status, int full) {
  Province p(index);
  auto population = static_cast<uint16_t>(p.population());
  auto population_max = static_cast<uint16_t>(p.population_max());
  // The population product is kept to 16 bits, as the game has always done.
  uint32_t pterm = population_max == 0 ? 0 : static_cast<uint16_t>(population * 50u) / population_max;
  uint32_t tterm = (p.tax_income() * 50u) / static_cast<uint32_t>(full + 1);
  // Population 1000 of a cap of 2000 and tax 10 of a full 20 give 25 - 23 + 50 = 52, taken in 16
  // bits.
  auto q = static_cast<uint16_t>(pterm - tterm + 50);
  // Wide products: Rome's prestige x popularity x q does not fit 32 bits.
  int64_t v = index != 0 ? static_cast<int64_t>(uint64_t{popularity()} * static_cast<uint32_t>(status) * q / 400)
                         : int64_t{prestige()} * popularity() * q / 25500;
  // Popularity 100, status 2 and q 52 give 26; only the low 16 bits, read as signed, are then
  // clamped.
  int loyalty = static_cast<int16_t>(static_cast<uint16_t>(v));
  return static_cast<int8_t>(std::clamp(loyalty, 1, 99));
}

void run_revolt(int index, int status, const EndOfTurnCallouts& callouts) {
  Province p(index);
  int pop = popularity();
  // Status 3 with popularity 80 leaves 40.
  set_popularity(static_cast<uint8_t>(std::abs((5 - status) * pop) >> 2));
  set_prestige(static_cast<int16_t>(std::max(prestige() - prestige_swing(index), 0)));
  p.set_status(0);
  p.set_revolted(kNone);
  p.set_troops_a(static_cast<int16_t>(static_cast<uint16_t>(20 * p.unrest() + p.population())));
  p.set_troops_b(0);

  // Legions standing at the province fight in slot order, and each loss destroys that legion
  // before the next one fights.
  for (int slot = 0; slot < kLegionCount; ++slot) {
    Army a(slot);
    if (a.is_free() || a.position() != index) continue;
    MessageText message(kRevoltMessageSize);
    message.add(ds_string_at(kRevoltBattleText1))
        .add(name_string(index))
        .add(ds_string_at(kRevoltBattleText2))
        .add(roman_numeral(a.number()))
        .add(ds_text(a.name_offset()))
        .add(ds_string_at(kRevoltBattleText3));
    callouts.show_message(message.view());
    if (callouts.land_battle(index, slot, kProvinceTroopsFoe)) {
      p.set_status(1);
      p.set_revolted(0);
      set_prestige(static_cast<int16_t>(std::min(prestige() + prestige_swing(index), 256)));
      break;
    }
    destroy_army(slot);
    callouts.redraw_map();
  }

  MessageText message(kRevoltMessageSize);
  // Only a winning legion sets revolted to 0; otherwise it still holds kNone from above.
  if (p.revolted() != 0) {
    rebuild_enemy_fleets(index);
    message.add(ds_string_at(kProvinceLostText1)).add(name_string(index)).add(ds_string_at(kProvinceLostText2));
  } else {
    message.add(ds_string_at(kRevoltCrushedText1)).add(name_string(index)).add(ds_string_at(kRevoltCrushedText2));
  }
  callouts.show_message(message.view());
}

uint32_t update_provinces(const EndOfTurnCallouts& callouts) {
  uint32_t turn_income = 0;
  for (int index = 0; index < kProvinceCount; ++index) {
    Province p(index);
    // Every province ages this counter, Roman or not, so passes_upgrade can count the turns since
    // the last change.
    p.set_turns_since_status_change(static_cast<uint8_t>(p.turns_since_status_change() + 1));
    if (index == 0 || !p.is_roman()) regrow_native_troops(p);
    if (!p.is_roman()) continue;

    int status = p.status();
    grow_population(p);
    Taxation t = tax_province(p, status);
    p.set_tax_income(t.tax_income);
    p.set_unrest(t.unrest);
    // A rate above the tolerance costs 15 popularity each turn.
    if (p.tax_tolerance() < p.tax_rate()) set_popularity(static_cast<uint8_t>(std::max(popularity() - 15, 0)));
    p.set_unrest(std::max<int8_t>(p.unrest(), 1));
    p.set_full_tax_income(static_cast<uint8_t>(t.full));
    p.set_loyalty(province_loyalty(index, status, t.full));

    auto margin = static_cast<int8_t>(p.unrest() - p.revolt_margin());
    if (margin > p.loyalty()) run_revolt(index, status, callouts);

    // While Rome is not Roman no province pays or rises.
    status = p.status();
    // status is read again after any revolt, which leaves 0 when the province fell, so a lost
    // province neither pays nor rises this turn.
    if (status == 0 || !Province(0).is_roman()) continue;
    turn_income += p.tax_income();
    if (passes_upgrade(p, status)) upgrade(p, status);
  }
  return turn_income;
}
