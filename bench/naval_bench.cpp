// Speed of one pass of the naval duel, drawn, against the tick it must fit in.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstring>

#include "battles/naval_drawing.h"
#include "battles/naval_duel.h"
#include "battles/naval_flow.h"
#include "battles/naval_state.h"
#include "engine/archive.h"
#include "engine/clock.h"
#include "engine/display.h"
#include "engine/ds_image.h"
#include "engine/fonts.h"
#include "gamedata/demo/naval_battle.h"
#include "gamedata/demo_directory.h"

namespace {

void load_demo_naval() {
  std::memcpy(ds_image, gamedata::demo_image().image().data(), kImageSize);
  player_ship().set_type(1);
  computer_ship().set_type(2);
  Archive a;
  gamedata::open_demo_naval_archive(a);
  load_navl_members(a);
  load_mnaval_members(a);
  select_font(kActionFont);
}

// Distance, bearings, the captain, both ships' moves and weapons, the scroll,
// the fleet counts and a drawn frame; one pass must fit in a tick.
void BM_NavalDuelPass(benchmark::State& state) {
  VirtualClock clock;
  set_clock_source(&clock);
  start_tick_clock();
  load_demo_naval();
  int passes = 0;
  uint8_t border_bits = 0;
  double seconds = 0;
  for (auto _ : state) {
    if (passes % 400 == 0) {
      place_flagships();
      for (int s = 0; s < 2; ++s) {
        NavalShip(s).set_hull(60);
        NavalShip(s).set_crew(200);
      }
      draw_battle_screen(0, 3);
      border_bits = 0;
    }
    naval_frame_timer = current_tick() - 3;  // every pass draws
    auto t0 = std::chrono::steady_clock::now();
    update_distance_and_bearings();
    benchmark::DoNotOptimize(finish_duel_pass(0, 3, border_bits));
    seconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
    benchmark::ClobberMemory();
    clock.now_ms += 14;
    ++passes;
  }
  double per_pass = seconds / passes;
  state.counters["passes_per_second"] = 1 / per_pass;
  // The reference: the 1/72.83 s a tick lasts, which the game's loop must keep.
  state.counters["share_of_tick"] = per_pass * kTicksPerSecond;
  reset_naval_state();
  set_clock_source(nullptr);
  draw_target = vga_screen;
  clip_bottom = 199;
}
BENCHMARK(BM_NavalDuelPass);

}  // namespace
