// Hordes on the move: each steps to a neighbouring position, meets the player's
// fleets at sea or the legions and Rome's garrison on land, and takes what it
// is not stopped from taking.
#include <array>

#include "campaign/hordes_and_enemy_fleets.h"
#include "engine/message_text.h"
#include "engine/random.h"
#include "provinces/move_order.h"
#include "world/campaign_state.h"
#include "world/horde_fleet.h"

namespace {

constexpr uint8_t kWandering = 1;
constexpr uint8_t kFleetMoved = 1;
constexpr uint8_t kGarrisonType = 2;

bool is_enemy_fleet_at(int position) {
  for (int k = kFirstEnemyFleet; k < kFirstEnemyFleet + 3; ++k)
    if (!Fleet(k).is_free() && Fleet(k).position() == position) return true;
  return false;
}

// Where a wandering horde may go: every neighbour; a marching one only nearer
// to Rome.
int collect_candidates(const Horde& h, std::array<uint8_t, kNeighbourSlots>& out) {
  const int here = h.position();
  int count = 0;
  for (int i = 0; i < kNeighbourSlots; ++i) {
    const uint8_t n = neighbour(here, i);
    if (n == kNone) continue;
    if (h.mode() != kWandering && distance_to_rome(n) >= distance_to_rome(here)) continue;
    out[static_cast<size_t>(count++)] = n;
  }
  return count;
}

// A fleet that met a horde without a decision backs off to the first sea next
// to it that is no farther from Rome and holds no enemy fleet; without one it
// is lost with the legion aboard.
void fall_back(int f, const EndOfTurnCallouts& callouts) {
  Fleet fl(f);
  const int here = fl.position();
  for (int i = 0; i < kNeighbourSlots; ++i) {
    const uint8_t n = neighbour(here, i);
    if (!is_sea_position(n) || distance_to_rome(n) > distance_to_rome(here) || is_enemy_fleet_at(n)) continue;
    fl.set_position(n);
    fl.set_status(kFleetMoved);
    if (is_army_slot(fl.cargo())) Army(fl.cargo()).set_position(n);
    return;
  }
  callouts.show_message(ds_text(kFleetCutOffText));
  free_player_fleet(f);
  if (is_army_slot(fl.cargo())) destroy_army(fl.cargo());
  fl.set_cargo(kNone);
}

// The horde lands at sea; each player fleet there meets it until one sinks it.
void cross_sea(int slot, int pick, const EndOfTurnCallouts& callouts) {
  Horde(slot).set_position(static_cast<uint8_t>(pick));
  for (int f = 0; f < kPlayerFleetCount; ++f) {
    Fleet fl(f);
    if (fl.is_free() || fl.position() != pick) continue;
    callouts.report_horde(slot, pick, 0, ds_string_at(static_cast<uint16_t>(kFleetNames + 2 * f)));
    build_horde_fleet(slot);
    const uint32_t result = callouts.naval_battle(f, kHordeFleetSlot);
    if (result & kNavalResultEnemyGone) return;  // the battle has sunk the horde
    if (result >= kNavalResultBothRemain) fall_back(f, callouts);
  }
}

void man_the_garrison() {
  Army g(kGarrisonSlot);
  g.set_training(Province(0).troop_training());
  g.set_fleet(kNone);
  g.set_home_province(0);
  g.set_number(0);
  g.set_position(0);
  g.set_type(kGarrisonType);
  g.set_turn_state(0);
  g.set_met_kind1(0);
}

bool commands_a_legion(int general_index) {
  for (int slot = 0; slot < kLegionCount; ++slot)
    if (!Army(slot).is_free() && Army(slot).general() == general_index) return true;
  return false;
}

// The garrison gets a new general when it has none or its last one still
// counts as commanding; that one then goes back to the pool, unless some
// legion has him, so the defences of Rome do not use the generals up.
void give_the_garrison_a_general() {
  Army g(kGarrisonSlot);
  const uint8_t old = g.general();
  if (is_general(old) && General(old).status() != kGeneralCommanding) return;
  appoint_general(kGarrisonSlot);
  if (is_general(old) && g.general() != old && !commands_a_legion(old)) General(old).set_status(kGeneralFree);
}

// True when the garrison threw the horde back.
bool defend_rome(int slot, const EndOfTurnCallouts& callouts) {
  Horde h(slot);
  Province rome(0);
  MessageText message(kRomeAttackedLimit);
  message.add(ds_text(kRomeAttackedText1)).add(name_string(h.home())).add(ds_text(kRomeAttackedText2));
  callouts.show_message(message.view());
  give_the_garrison_a_general();
  Army g(kGarrisonSlot);
  g.set_troops_a(rome.troops_a());
  g.set_troops_b(rome.troops_b());
  // A garrison wiped out in the battle is freed like any army (type 0xFF, its
  // general back in the pool) rather than kept as type 2: no slot then names a
  // general the pool may hand out again, and the next attack on Rome mans the
  // slot afresh.
  if (!callouts.land_battle(0, kGarrisonSlot, slot)) return false;
  rome.set_troops_a(g.troops_a());
  rome.set_troops_b(g.troops_b());
  h.set_alive(0);
  return true;
}

// The horde holds the province: the legions there are gone, and a Roman
// province is lost without a word.
void take_province(int slot, int pick) {
  for (int k = 0; k < kLegionCount; ++k)
    if (!Army(k).is_free() && Army(k).position() == pick) destroy_army(k);
  Horde(slot).set_position(static_cast<uint8_t>(pick));
  Province p(pick);
  const int s = p.status();
  if (s == 0) return;
  const int scaled = (5 - s) * popularity();
  set_popularity(static_cast<uint8_t>((scaled < 0 ? -scaled : scaled) >> 2));
  p.set_revolted(kNone);
  p.set_status(0);
  rebuild_enemy_fleets(pick);
  add_prestige(-conquest_prestige(pick));
}

void march_on_land(int slot, int pick, const EndOfTurnCallouts& callouts) {
  Horde h(slot);
  if (pick == 0) man_the_garrison();
  for (int k = 0; k < kLegionCount; ++k) {
    Army a(k);
    if (a.is_free() || a.position() != pick) continue;
    callouts.report_horde(slot, pick, a.number(), ds_text(a.name_offset()));
    if (callouts.land_battle(pick, k, slot)) {
      h.set_alive(0);
      return;
    }
  }
  if (h.is_empty()) return;
  if (pick == 0 && Province(0).is_roman() && defend_rome(slot, callouts)) return;
  if (!h.is_empty()) take_province(slot, pick);
}

void move_horde(int slot, const EndOfTurnCallouts& callouts) {
  Horde h(slot);
  if (h.mode() != kWandering && h.position() == 0) {
    h.set_alive(0);  // it has sacked Rome and goes home
    return;
  }
  std::array<uint8_t, kNeighbourSlots> candidates{};
  const int count = collect_candidates(h, candidates);
  if (count == 0) return;
  const int pick = candidates[random_below(static_cast<uint32_t>(count))];
  if (pick >= kFirstSeaPosition)
    cross_sea(slot, pick, callouts);
  else
    march_on_land(slot, pick, callouts);
}

}  // namespace

uint8_t distance_to_rome(int position) {
  if (is_province(position)) return Province(position).distance_home();
  return ds_u8(static_cast<uint16_t>(kSeaDistanceHome - kFirstSeaPosition + position));
}

void move_hordes(const EndOfTurnCallouts& callouts) {
  for (int slot = 0; slot < kRaiderHordeCount; ++slot)
    if (!Horde(slot).is_empty()) move_horde(slot, callouts);
}
