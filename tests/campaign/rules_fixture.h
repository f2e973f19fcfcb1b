// Small campaign images for the rule tests: 27 provinces from one setup, no
// legions, no fleets, no hordes, the demo's rule tables and texts, plain names
// and numerals; and recorders in place of the battle, message box and map.
#pragma once
#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "world/campaign_state.h"
#include "campaign/end_of_turn_callouts.h"
#include "engine/ds_image.h"
#include "engine/random.h"
#include "gamedata/demo/end_of_turn.h"
#include "gamedata/demo/world.h"
#include "gamedata/image_builder.h"
#include "gamedata/record_fields.h"

inline void install(const gamedata::ImageBuilder& b) { std::memcpy(ds_image, b.image().data(), kImageSize); }

struct ProvinceSetup {
  int16_t troops_a_max = 2000, troops_b_max = 200, troops_a = 0, troops_b = 0;
  int16_t population = 2000, population_max = 4000;
  uint8_t wealth = 200;
  int8_t revolt_margin = 20, unrest = 10, loyalty = 50;
  uint8_t tax_rate = 1, tax_tolerance = 2, status = 1, turns_since_status_change = 0;
};

// Position p is named "P<p>".
inline gamedata::ImageBuilder rules_world(const ProvinceSetup& s = {}) {
  gamedata::ImageBuilder b;
  gamedata::write_demo_rules(b);
  gamedata::write_numeral_tables(b);
  for (int p = 0; p < kMapPositions; ++p) {
    std::string name(1, 'P');
    name += std::to_string(p);
    b.u16(static_cast<uint16_t>(kNameTable + 2 * p), b.alloc_text(name));
  }
  for (int p = 0; p < kProvinceCount; ++p) {
    auto at = [p](uint16_t field) { return gamedata::field_at(Province(p), field); };
    b.i16(at(Province::troops_a_max_at), s.troops_a_max);
    b.i16(at(Province::troops_b_max_at), s.troops_b_max);
    b.i16(at(Province::troops_a_at), s.troops_a);
    b.i16(at(Province::troops_b_at), s.troops_b);
    b.i16(at(Province::population_at), s.population);
    b.i16(at(Province::population_max_at), s.population_max);
    b.u8(at(Province::revolt_margin_at), static_cast<uint8_t>(s.revolt_margin));
    b.u8(at(Province::unrest_at), static_cast<uint8_t>(s.unrest));
    b.u8(at(Province::wealth_at), s.wealth);
    b.u8(at(Province::loyalty_at), static_cast<uint8_t>(s.loyalty));
    b.u8(at(Province::tax_rate_at), s.tax_rate);
    b.u8(at(Province::tax_tolerance_at), s.tax_tolerance);
    b.u8(at(Province::status_at), s.status);
    b.u8(at(Province::turns_since_status_change_at), s.turns_since_status_change);
  }
  for (int k = 0; k < kArmyCount; ++k) {
    b.u8(gamedata::field_at(Army(k), Army::position_at), kNone);
    b.u8(gamedata::field_at(Army(k), Army::type_at), kNone);  // free
  }
  for (int f = 0; f < kFleetCount; ++f) b.u8(gamedata::field_at(Fleet(f), Fleet::status_at), kNone);
  const int16_t caps_a[3] = {1200, 3000, 6000}, caps_b[3] = {0, 300, 600};
  for (int t = 0; t < 3; ++t) {
    b.i16(static_cast<uint16_t>(kArmyCapA + 2 * t), caps_a[t]);
    b.i16(static_cast<uint16_t>(kArmyCapB + 2 * t), caps_b[t]);
    b.u8(static_cast<uint16_t>(kShipCapacity + t), static_cast<uint8_t>(50 + 25 * t));
  }
  return b;
}

// A legion standing at a position.
inline Army raise_legion(int slot, int position, int number = 1, const char* name = "ALPHA") {
  Army a(slot);
  a.set_type(1);
  a.set_position(static_cast<uint8_t>(position));
  a.set_number(static_cast<uint8_t>(number));
  a.set_fleet(kNone);
  a.set_general(kNone);
  a.set_troops_a(1000);
  a.set_troops_b(100);
  ds_write(a.name_offset(), reinterpret_cast<const uint8_t*>(name), std::strlen(name) + 1);
  return a;
}

// Records what the end of turn asked of the screens, in order.
struct Recorder {
  // "battle p slot horde", "naval fleet enemy", "report horde p number name",
  // "message text", "redraw"
  std::vector<std::string> log;
  std::vector<std::string> messages;
  std::function<bool(int, int, int)> battle_won = [](int, int, int) { return false; };
  // The naval battle's result; the default loses the player's fleet (on paper:
  // the records are left as they are).
  std::function<uint32_t(int, int)> naval_result = [](int, int) { return kNavalResultPlayerGone; };
  std::function<void()> on_message = [] {};

  EndOfTurnCallouts callouts() {
    EndOfTurnCallouts c;
    c.land_battle = [this](int p, int slot, int horde) {
      log.push_back("battle " + std::to_string(p) + " " + std::to_string(slot) + " " + std::to_string(horde));
      return battle_won(p, slot, horde);
    };
    c.naval_battle = [this](int f, int enemy) {
      log.push_back("naval " + std::to_string(f) + " " + std::to_string(enemy));
      return naval_result(f, enemy);
    };
    c.report_horde = [this](int h, int p, uint32_t number, std::string_view name) {
      log.push_back("report " + std::to_string(h) + " " + std::to_string(p) + " " + std::to_string(number) + " " +
                    std::string(name));
    };
    c.show_message = [this](std::string_view text) {
      on_message();
      messages.emplace_back(text);
      log.push_back("message " + std::string(text));
    };
    c.redraw_map = [this] { log.push_back("redraw"); };
    return c;
  }
};

// Counts the draws made since the mark by replaying the generator.
class DrawCounter {
 public:
  DrawCounter() : a_(rng_state_a), b_(rng_state_b) {}
  int draws() const {
    uint16_t a = rng_state_a, b = rng_state_b;
    rng_state_a = a_;
    rng_state_b = b_;
    int n = 0;
    while ((rng_state_a != a || rng_state_b != b) && n < 100000) {
      random_raw();
      ++n;
    }
    rng_state_a = a;
    rng_state_b = b;
    return n;
  }

 private:
  uint16_t a_, b_;
};

// The first seed from 0 up whose draws satisfy the predicate; the generator is
// left seeded with it.
inline uint32_t seed_where(const std::function<bool()>& draws_fit) {
  for (uint32_t seed = 0; seed < 1u << 20; ++seed) {
    seed_random(seed);
    if (draws_fit()) {
      seed_random(seed);
      return seed;
    }
  }
  ADD_FAILURE() << "no seed fits";
  return 0;
}
