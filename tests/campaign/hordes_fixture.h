// A small map for the hordes' tests: the rules world with every neighbour row
// empty, rows and distances set per test, hordes placed by hand, and the
// stage's texts.
#pragma once
#include <gtest/gtest.h>

#include <initializer_list>

#include "campaign/hordes_and_enemy_fleets.h"
#include "rules_fixture.h"

class HordesTest : public ::testing::Test {
 protected:
  static constexpr uint16_t kFleetNamesAt = 0xFC00;  // past the rules world's texts
  void SetUp() override {
    install(rules_world());
    for (int p = 0; p < kMapPositions; ++p)
      for (int i = 0; i < kNeighbourSlots; ++i) ds_set_u8(static_cast<uint16_t>(kNeighbours + kNeighbourSlots * p + i), kNone);
    write_text(kRomeAttackedText1, "Warriors of ");
    write_text(kRomeAttackedText2, " attack Rome!");
    write_text(kFleetCutOffText, "The fleet is lost.");
    static const char* names[] = {"Misenum", "Ravenna", "Ostia"};
    for (int f = 0; f < kPlayerFleetCount; ++f) {
      const uint16_t at = static_cast<uint16_t>(kFleetNamesAt + 16 * f);
      write_text(at, names[f]);
      ds_set_u16(static_cast<uint16_t>(kFleetNames + 2 * f), at);
    }
    set_turn(10);
    set_popularity(80);
    set_prestige(100);
  }

  static void write_text(uint16_t at, std::string_view s) {
    ds_write(at, reinterpret_cast<const uint8_t*>(s.data()), s.size());
    ds_set_u8(static_cast<uint16_t>(at + s.size()), 0);
  }
  // The neighbour row of p, entry by entry (kNone for a gap).
  static void link(int p, std::initializer_list<int> row) {
    int i = 0;
    for (int n : row) ds_set_u8(static_cast<uint16_t>(kNeighbours + kNeighbourSlots * p + i++), static_cast<uint8_t>(n));
  }
  static void distance(int position, int d) {
    if (is_province(position))
      Province(position).set_distance_home(static_cast<uint8_t>(d));
    else
      ds_set_u8(static_cast<uint16_t>(kSeaDistanceHome + position - kFirstSeaPosition), static_cast<uint8_t>(d));
  }
  static Horde place_horde(int slot, int position, uint8_t mode, uint16_t home = 5) {
    Horde h(slot);
    h.set_mode(mode);
    h.set_position(static_cast<uint8_t>(position));
    h.set_home(home);
    h.set_troops_a(1000);
    h.set_troops_b(200);
    h.set_kind1_troops(10);
    h.set_alive(-1);
    return h;
  }
  static Fleet place_fleet(int f, int position) {
    Fleet fl(f);
    fl.set_status(0);
    fl.set_position(static_cast<uint8_t>(position));
    fl.set_cargo(kNone);
    fl.set_ships(0, 10);
    return fl;
  }
  // What random_below(n) will give next, without drawing it.
  static int peek_below(uint32_t n) {
    const uint16_t a = rng_state_a, b = rng_state_b;
    const int r = random_below(n);
    rng_state_a = a;
    rng_state_b = b;
    return r;
  }

  Recorder recorder;
};
