// Sixty seconds of the stress song, rendered in the audio thread's blocks of
// 1024 samples: the speed as a multiple of real time (of the elapsed time, and
// of the thread's processor time, which a busy machine disturbs less) and the
// slowest block.
#include <benchmark/benchmark.h>

#include <time.h>

#include <algorithm>
#include <chrono>
#include <vector>

#include "gamedata/driver_builder.h"
#include "gamedata/offline_audio.h"
#include "gamedata/song_builder.h"
#include "music/audio.h"
#include "music/synth_kernels.h"

namespace {

constexpr int kSeconds = 60;
constexpr int kBlock = 1024;

// Processor time of this thread: unlike the elapsed time it does not grow
// while other work on a busy machine holds the processor.
double thread_seconds() {
  timespec t{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
  return static_cast<double>(t.tv_sec) + 1e-9 * static_cast<double>(t.tv_nsec);
}

// Arg: 0 the kernels the processor picks, 1 generic (two lanes), 2 AVX2, 3 AVX-512.
void BM_StressSongSixtySeconds(benchmark::State& state) {
  const SynthKernels* variants[] = {&synth_kernels(), &kGenericKernels, &kAvx2Kernels, &kAvx512Kernels};
  const SynthKernels& chosen = synth_kernels();
  const SynthKernels& wanted = *variants[state.range(0)];
  if (!synth_kernels_supported(wanted)) {
    state.SkipWithError("this processor cannot run these kernels");
    return;
  }
  select_synth_kernels(wanted);
  state.SetLabel(wanted.name);
  const Bytes driver = gamedata::demo_driver_image();
  const Bytes song = gamedata::stress_song();
  const size_t total = static_cast<size_t>(kSeconds) * kSampleRate;
  std::vector<int16_t> samples(total);
  double slowest = 0.0;
  double seconds = 0.0;
  double cpu_seconds = 0.0;
  for (auto _ : state) {
    gamedata::start_offline_song(driver, song);
    double cpu_begin = thread_seconds();
    auto begin = std::chrono::steady_clock::now();
    for (size_t at = 0; at < total; at += kBlock) {
      auto block_begin = std::chrono::steady_clock::now();
      render_audio(samples.data() + at, static_cast<int>(std::min<size_t>(kBlock, total - at)));
      std::chrono::duration<double> block = std::chrono::steady_clock::now() - block_begin;
      slowest = std::max(slowest, block.count());
    }
    std::chrono::duration<double> all = std::chrono::steady_clock::now() - begin;
    seconds += all.count();
    cpu_seconds += thread_seconds() - cpu_begin;
    benchmark::DoNotOptimize(samples.data());
  }
  double per_run = seconds / static_cast<double>(state.iterations());
  state.counters["x_real_time"] = kSeconds / per_run;
  state.counters["x_real_time_cpu"] = kSeconds / (cpu_seconds / static_cast<double>(state.iterations()));
  state.counters["slowest_block_us"] = slowest * 1e6;
  state.counters["block_budget_us"] = 1e6 * kBlock / kSampleRate;
  state.counters["hash_low32"] = static_cast<double>(gamedata::hash_samples(samples) & 0xFFFFFFFFu);
  select_synth_kernels(chosen);
}
BENCHMARK(BM_StressSongSixtySeconds)->Arg(0)->Arg(1)->Arg(2)->Arg(3)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace
