// Speed of one chariot race frame with four chariots and the dust, against
// the 7-tick frame it must fit in.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstring>

#include "arena/chariot_race.h"
#include "arena/chariot_race_setup.h"
#include "arena/chariot_race_state.h"
#include "arena/race_drawing.h"
#include "arena/sprite_trees.h"
#include "engine/archive.h"
#include "engine/clock.h"
#include "engine/display.h"
#include "engine/ds_image.h"
#include "engine/sprites.h"
#include "gamedata/demo/chariot_race.h"
#include "gamedata/demo_directory.h"

namespace {

// share_of_frame divides a frame's ticks by these seven. A 10 ms frame at 72.83 ticks a second is
// 0.73 ticks, a share of about 0.10.
constexpr double kRaceFrameTicks = 7;

void start_race() {
  for (int i = 0; i < kChariotCount; ++i) {
    int counter = 0;
    // Each chariot's tree is built from a counter starting at zero.
    init_sprite_tree(chariot_word(kChariotTrees, i), chariot_word(kTreeSpriteBases, i), counter);
    Chariot(i).set_active(0xFFFF);
  }
  ds_set_u8(kLeaderLaps, 255);
  ds_set_u16(kRaceOver, 0);
  place_chariots_on_grid();
  build_track_path(track_path);
  scatter_race_dust();
}

void BM_RaceFrame(benchmark::State& state) {
  VirtualClock clock;
  // The race reads time from this clock, which the loop below advances by hand.
  set_clock_source(&clock);
  start_tick_clock();
  std::memcpy(ds_image, gamedata::demo_image().image().data(), kImageSize);
  Archive a;
  gamedata::open_demo_race_archive(a);
  load_sprite_bank(race_banks.race_sprites, a, ds_text(kRaceSpritesName));
  int frames = 0;
  double seconds = 0;
  for (auto _ : state) {
    // The first pass starts the race. After that it restarts every 500 frames or once the
    // race-over word is set, so no timed frame runs a finished race.
    if (frames % 500 == 0 || ds_u16(kRaceOver) != 0) start_race();
    auto t0 = std::chrono::steady_clock::now();
    run_race_frame();
    seconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
    benchmark::ClobberMemory();
    // 100 ms is about 7.3 ticks, just over the 7-tick frame.
    clock.now_ms += 100;
    ++frames;
  }
  const double per_frame = seconds / frames;
  state.counters["frames_per_second"] = 1 / per_frame;
  // The reference: the seven ticks a race frame is paced to.
  state.counters["share_of_frame"] = per_frame * kTicksPerSecond / kRaceFrameTicks;
  // Puts back the real clock and the screen as draw target for the benchmarks that follow.
  reset_chariot_race_state();
  set_clock_source(nullptr);
  draw_target = vga_screen;
}
BENCHMARK(BM_RaceFrame);

}  // namespace
