#include <cstring>

#include "world/campaign_state.h"
#include "campaign/end_of_turn.h"
#include "campaign/fleet_orders.h"
#include "provinces/horde_report.h"
#include "world/reports.h"
#include "world/report_rows.h"
#include "world/strategic_map.h"
#include "engine/clock.h"
#include "engine/ds_image.h"
#include "engine/input.h"
#include "engine/random.h"
#include "fuzz_demo_image.h"
#include "fuzz_input.h"
#include "fuzz_targets.h"

int fuzz_campaign(const uint8_t* data, size_t size) {
  // Every box the rules open ends at once, as after a closed window.
  static VirtualClock clock;
  set_clock_source(&clock);
  quit_requested = 1;
  // The demo world as a saved game could have left it, with patches anywhere.
  load_demo_image();
  FuzzInput in(data, size);
  uint64_t seed = in.u16() | (static_cast<uint64_t>(in.u16()) << 16);
  seed_random(seed);
  while (in.remaining() >= 3) {
    uint16_t at = in.u16();
    Bytes patch = in.take(in.u8() % 32);
    ds_write(at, patch.data(), patch.size());
  }
  EndOfTurnCallouts quiet;
  quiet.land_battle = [](int, int, int) { return (random_raw() & 1) != 0; };
  quiet.show_message = [](std::string_view) {};
  quiet.report_horde = [](int, int, uint32_t, std::string_view) {};
  // A naval battle's results as the real one leaves them: a lost horde fleet
  // takes its horde with it.
  quiet.naval_battle = [](int, int enemy) {
    const uint32_t result = random_below(5);
    if ((result & 2) && is_fleet_slot(enemy) && is_horde_slot(Fleet(enemy).cargo())) Horde(Fleet(enemy).cargo()).set_alive(0);
    return result;
  };
  // The flood fill of the map would be almost all of a run's time and finds
  // nothing new on a second pass: the map is drawn at most once an input, and
  // only for one seed in eight.
  static bool map_drawn;
  map_drawn = (seed & 7) != 0;
  quiet.redraw_map = [] {
    if (!map_drawn) draw_strategic_map();
    map_drawn = true;
  };
  run_end_of_turn(quiet);
  // Each player fleet sails to its position's first neighbour entry, whatever
  // the patched records hold there.
  fleet_order_callouts.naval_battle = [](int, int) { return static_cast<uint32_t>(random_below(5)); };
  fleet_order_callouts.horde_report = [](int h, int p, uint32_t n, std::string_view name) {
    horde_report_text(h, p, n, name);
  };
  for (int p = kFirstSeaPosition; p < kMapPositions; ++p) pick_fleet_at(p);
  for (int f = 0; f < kPlayerFleetCount; ++f) sail_fleet(f, neighbour(Fleet(f).position(), f));
  reset_fleet_orders_state();
  for (int slot = 0; slot < kArmyCount; ++slot) draw_army_row(slot, 100, slot & 1);
  for (int slot = 0; slot < kFleetCount; ++slot) draw_fleet_row(slot, 120);
  for (int p = 0; p < kProvinceCount; ++p) draw_province_row(p, 140);
  for (int y = -1; y <= 200; y += 13)
    for (int x = -1; x <= 320; x += 17) map_position_at(x, static_cast<uint32_t>(y));
  quit_requested = 0;
  set_clock_source(nullptr);
  return 0;
}
