#include "campaign/prestige_and_events.h"

#include <algorithm>

#include "world/campaign_state.h"
#include "campaign/end_of_turn_offsets.h"
#include "engine/message_text.h"
#include "engine/random.h"

namespace {

constexpr int kPrestigePopularity = 75;  // popularity above this earns prestige
constexpr uint16_t kLastQuietTurn = 4;   // no events until the turn counter passes it
constexpr uint16_t kEventChance = 0x3333;
// Enough draws to find any event that can be chosen; none is found only when
// the table holds no such event, and then none is drawn at all.
constexpr int kMaxEventDraws = 1000;
constexpr size_t kEventMessageSize = 399;
constexpr size_t kProvinceUnrestMessageSize = 199;
constexpr uint32_t kStormCargoCap = 10000;

bool all_provinces_roman() {
  for (int p = 0; p < kProvinceCount; ++p)
    if (!Province(p).is_roman()) return false;
  return true;
}

void raise_chance(uint16_t offset) { ds_set_i8(offset, static_cast<int8_t>(std::min<int>(ds_i8(offset), 95) + 5)); }

bool can_happen(int i) {
  RandomEvent e(i);
  return e.kind() == kEventRepeatable || (e.kind() == kEventOnce && e.done() == 0);
}

// The army aboard a fleet after a storm: no more men than the ships can carry.
void cut_cargo_to_ships(Fleet f) {
  int slot = f.cargo();
  if (slot == kNone || !is_army_slot(slot)) return;
  Army a(slot);
  uint32_t capacity = 0;
  for (int t = 0; t < 3; ++t) capacity += uint32_t{f.ships(t)} * ds_u8(static_cast<uint16_t>(kShipCapacity + t));
  auto cap = static_cast<int>(std::min(capacity, kStormCargoCap));
  auto heavy = static_cast<uint16_t>(4 * a.troops_b());
  if (heavy < cap) {
    a.set_troops_a(static_cast<int16_t>(std::min<int>(a.troops_a(), cap - heavy)));
  } else {
    a.set_troops_b(static_cast<int16_t>(cap / 4));
    a.set_troops_a(0);
  }
  uint32_t ships = f.total_ships();
  if (ships != 0)
    f.set_men_per_ship(static_cast<uint8_t>((int64_t{a.troops_a()} + 4 * int64_t{a.troops_b()}) / ships));
}

// Sinks pct % of every fleet at sea up to position 33; returns the ships lost.
uint32_t storm(uint32_t pct) {
  uint32_t lost = 0;
  for (int k = 0; k < kPlayerFleetCount; ++k) {
    Fleet f(k);
    if (f.is_free() || f.position() > kLastStormPosition) continue;
    for (int t = 0; t < 3; ++t) {
      uint32_t count = f.ships(t);
      if (count == 0) continue;
      uint32_t loss = pct * count / 100;
      if (loss == 1) loss = 2;  // at most 19 % of six or more ships: never more than there are
      f.set_ships(t, static_cast<uint16_t>(count - loss));
      lost += loss;
    }
    cut_cargo_to_ships(f);
  }
  return lost;
}

// The plague strikes the legions standing where legion slot 0 stands; false
// when there is none.
bool plague(int& position) {
  bool any = false;
  for (int slot = 0; slot < kLegionCount; ++slot) any = any || !Army(slot).is_free();
  position = Army(0).position();
  if (!any || !is_map_position(position)) return false;
  for (int slot = 0; slot < kLegionCount; ++slot) {
    Army a(slot);
    if (a.position() != position) continue;
    auto men = static_cast<uint16_t>(a.troops_a());
    a.set_troops_a(static_cast<int16_t>(men - men / 10));
  }
  return true;
}

void apply_prestige_delta(int delta) {
  if (delta > 0) set_prestige(static_cast<int16_t>(std::min(prestige() + delta, 256)));
  if (delta < 0) set_prestige(static_cast<int16_t>(std::max(prestige() + delta, 0)));
}

}  // namespace

int rank_for_prestige(int prestige_value) {
  int k = 0;
  while (k < kRankCount && ds_i16(static_cast<uint16_t>(kRankThresholds + 2 * k)) < prestige_value) ++k;
  return k;
}

bool settle_prestige_rank_and_treasury(uint32_t turn_income, const EndOfTurnCallouts& callouts) {
  if (popularity() > kPrestigePopularity) set_prestige(static_cast<int16_t>(std::min<int>(prestige(), 255) + 1));
  int k = rank_for_prestige(prestige());
  if (k > rank()) set_rank(static_cast<uint8_t>(k));
  if (rank() == kRankCount && !all_provinces_roman()) set_rank(kRankCount - 1);
  set_turn(static_cast<uint16_t>(turn() + 1));
  callouts.redraw_map();
  set_treasury(static_cast<uint16_t>(treasury() + turn_income));
  ds_set_u32(kScoreTotal, ds_u32(kScoreTotal) + ds_u8(kScoreIncrement));
  return turn() > kLastQuietTurn;
}

bool run_unrest_events(const EndOfTurnCallouts& callouts) {
  if (ds_i16(kProvinceUnrestActive) == 0 && random_below(100) < ds_i8(kRomeUnrestChance))
    ds_set_i16(kRomeUnrestActive, -1);
  if (ds_i16(kRomeUnrestActive) != 0) {
    raise_chance(kRomeUnrestChance);
    raise_chance(kProvinceUnrestChance);
    if (Province(0).status() == 4) callouts.show_message(MessageText(kEventMessageSize).add(ds_text(kRomeUnrestText)).view());
    return true;
  }

  if (random_below(100) < ds_i8(kProvinceUnrestChance)) ds_set_i16(kProvinceUnrestActive, -1);
  raise_chance(kRomeUnrestChance);
  raise_chance(kProvinceUnrestChance);
  if (ds_i16(kProvinceUnrestActive) == 0) return false;

  int target = ds_u8(kProvinceUnrestTarget);
  // A target that rose or was taken can get no relief, so its event ends, as
  // one with no Roman province to choose, and the turn may bring a random event.
  if (target != 0 && is_province(target) && !Province(target).is_roman()) {
    ds_set_i16(kProvinceUnrestActive, 0);
    ds_set_u8(kProvinceUnrestTarget, 0);
    return false;
  }
  // A target outside 1..26 (from a saved game) is chosen anew.
  if (target == 0 || !is_province(target)) {
    int roman = 0;
    for (int p = 1; p < kProvinceCount; ++p) roman += Province(p).is_roman();
    if (roman == 0) {
      ds_set_i16(kProvinceUnrestActive, 0);
      return false;
    }
    int k = random_below(static_cast<uint32_t>(roman));
    for (target = 1; target < kProvinceCount; ++target)
      if (Province(target).is_roman() && k-- == 0) break;
    ds_set_u8(kProvinceUnrestTarget, static_cast<uint8_t>(target));
  }
  MessageText message(kProvinceUnrestMessageSize);
  message.add(ds_text(kProvinceUnrestText1)).add(name_string(target)).add(ds_text(kProvinceUnrestText2));
  callouts.show_message(message.view());
  return true;
}

int choose_random_event() {
  bool any = false;
  for (int i = 0; i < kRandomEventCount; ++i) any = any || can_happen(i);
  if (!any) return -1;
  for (int draws = 0; draws < kMaxEventDraws; ++draws) {
    int i = random_below(kRandomEventCount);
    if (can_happen(i)) return i;
  }
  return -1;
}

void apply_treasury_code(uint8_t code, uint32_t turn_income) {
  uint32_t t = treasury();
  if (code == kTreasuryLosesIncome) {
    t -= turn_income;
  } else if (code == kTreasuryLosesHalfIncome) {
    t -= turn_income / 2;
  } else {
    int c = static_cast<int8_t>(code);
    if (c >= 0) t += static_cast<uint32_t>(c);
    else t = t > static_cast<uint32_t>(-c) ? t - static_cast<uint32_t>(-c) : 0;
  }
  set_treasury(static_cast<uint16_t>(t));
}

void run_random_event(uint32_t turn_income, const EndOfTurnCallouts& callouts) {
  if (random_raw() > kEventChance) return;
  int i = choose_random_event();
  if (i < 0) return;
  RandomEvent event(i);
  event.set_done(-1);

  MessageText message(kEventMessageSize);
  if (i == kStormEvent || i == kSmallStormEvent) {
    uint32_t pct = random_below(10) + (i == kStormEvent ? 10 : 0);
    uint32_t lost = storm(pct);
    if (lost == 0) return;
    message.add(ds_string_at(kStormText1)).add_decimal(lost).add(ds_string_at(kStormText2));
  } else if (i == kRankTitleEvent) {
    message.add(ds_string_at(static_cast<uint16_t>(kEventTexts + 2 * kRankTitleEvent)))
        .add(ds_string_at(static_cast<uint16_t>(kNextRankTitles + 2 * rank())))
        .add(ds_text(kRankTitleEventEnd));
  } else if (i == kPlagueEvent) {
    int position = 0;
    if (!plague(position)) return;
    message.add(ds_string_at(kPlagueText1)).add(name_string(position)).add(ds_string_at(kPlagueText2));
  } else {
    message.add(ds_text(event.text()));
  }
  apply_prestige_delta(event.prestige_delta());
  apply_treasury_code(event.treasury_code(), turn_income);
  callouts.show_message(message.view());
}
