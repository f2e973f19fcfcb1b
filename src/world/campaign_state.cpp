/*
 * Gives the rest of the campaign code shared helpers that read and write the data image through
 * the record views. These helpers clamp prestige, look up neighbours and names, build Roman
 * numerals from digit texts, and free or arm armies, fleets and generals. collect_armies_at leaves
 * its results in the globals army_count, army_pick_list and army_pick_idle, which callers read
 * after it returns.
 */
#include "world/campaign_state.h"

#include <cstring>
#include <string>

#include "engine/message_text.h"
#include "engine/message_box.h"
#include "engine/random.h"

int32_t army_count = 0;
uint8_t army_pick_list[kLegionCount];
uint32_t army_pick_idle = 0;

void add_prestige(int delta) {
  int v = prestige() + delta;
  if (v < 0) v = 0;
  if (v > 256) v = 256;
  set_prestige(static_cast<int16_t>(v));
}

uint8_t neighbour(int position, int i) {
  return ds_u8(static_cast<uint16_t>(kNeighbours + kNeighbourSlots * position + i));
}

std::string_view name_string(int position) {
  return ds_string_at(static_cast<uint16_t>(kNameTable + 2 * position));
}


std::string_view roman_numeral(uint32_t n) {
  // One static buffer is cleared on every call, so each result overwrites the last; at most 23
  // characters fit, which leaves room for a NUL.
  static char buffer[24];
  std::memset(buffer, 0, sizeof buffer);
  size_t len = 0;
  auto append = [&](std::string_view s) {
    for (char c : s)
      if (len < sizeof buffer - 1) buffer[len++] = c;
  };
  // For n in 0..999, (n * 41) >> 12 equals n / 100: 250 gives 10250 >> 12 = 2, and 999 gives 40959
  // >> 12 = 9.
  uint32_t hundreds = ((n * 41) >> 12) % 16;
  append(ds_string_at(static_cast<uint16_t>(kNumeralHundreds + 2 * hundreds)));
  append(ds_string_at(static_cast<uint16_t>(kNumeralTens + 2 * ((n / 10) % 10))));
  append(ds_string_at(static_cast<uint16_t>(kNumeralUnits + 2 * (n % 10))));
  return {buffer, len};
}

int collect_armies_at(int position) {
  army_count = 0;
  army_pick_idle = 0;
  int result = 0;
  // Scans legion slots 0..11 only. army_count counts every occupied slot wherever it stands, while
  // the list and the idle count take only those at the position.
  for (int slot = 0; slot < kLegionCount; ++slot) {
    Army a(slot);
    if (a.is_free()) continue;
    ++army_count;
    if (a.position() != position) continue;
    army_pick_list[result++] = static_cast<uint8_t>(slot);
    if (a.turn_state() == 0) ++army_pick_idle;
  }
  return result;
}

void destroy_army(int slot) {
  if (!is_army_slot(slot)) return;
  Army a(slot);
  a.set_type(kNone);
  int g = a.general();
  // A killed general stays killed; any other goes back to free.
  if (is_general(g) && General(g).status() != kGeneralKilled) General(g).set_status(kGeneralFree);
  a.set_position(kNone);
  int f = a.fleet();
  if (f != kNone) {
    if (is_fleet_slot(f)) Fleet(f).set_cargo(kNone);
    a.set_fleet(kNone);
  }
}

void free_player_fleet(int f) {
  if (!is_player_fleet(f)) return;
  const Fleet fleet(f);
  for (int t = 0; t < 3; ++t) fleet.set_ships(t, 0);
  fleet.set_status(kNone);
}

void rebuild_enemy_fleets(int province_index) {
  // Slots 3..5 read their ship type and full count from tables indexed k - 3.
  for (int k = 3; k <= 5; ++k) {
    Fleet f(k);
    if (f.home() != province_index) continue;
    // Read before the counts are zeroed: a fleet that had no ships left gets a fifth of the full
    // count (full 40 gives 8), any other gets the full count.
    bool had_none = f.total_ships() == 0;
    for (int t = 0; t < 3; ++t) f.set_ships(t, 0);
    uint16_t type = ds_u16(static_cast<uint16_t>(kEnemyFleetShipType + 2 * (k - 3)));
    uint16_t full = ds_u16(static_cast<uint16_t>(kEnemyFleetFullCount + 2 * (k - 3)));
    // The ship type comes from the data; only types 0..2 name a count of the record.
    if (type < 3) f.set_ships(type, had_none ? static_cast<uint16_t>(full / 5) : full);
    f.set_status(0);
  }
}

void appoint_general(int slot) {
  if (!is_army_slot(slot)) return;
  Army a(slot);
  if (a.is_free()) return;
  uint8_t candidates[kGeneralCount];
  int count = 0;
  for (int g = 0; g < kGeneralCount; ++g)
    if (General(g).status() == kGeneralFree) candidates[count++] = static_cast<uint8_t>(g);
  if (count == 0) {
    // Only the killed are left to call back.
    for (int g = 0; g < kGeneralCount; ++g)
      if (General(g).status() != kGeneralCommanding) {
        General(g).set_status(kGeneralFree);
        candidates[count++] = static_cast<uint8_t>(g);
      }
  }
  if (count == 0) return;
  uint8_t chosen = candidates[random_below(static_cast<uint32_t>(count))];
  a.set_general(chosen);
  General(chosen).set_status(kGeneralCommanding);

  MessageText message(kAppointMessageLimit);
  message.add(ds_text(General(chosen).name())).add(ds_text(kGeneralAppointedText));
  message.add(roman_numeral(a.number())).add(ds_text(a.name_offset()));
  show_message_box(message.view());
}
