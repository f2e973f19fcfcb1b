// The same-run reference for benchmark ratios: copying bytes with memcpy.
#pragma once
#include <chrono>
#include <cstring>
#include <vector>

#include <benchmark/benchmark.h>

// Seconds one memcpy of `bytes` bytes takes, the best of several rounds.
inline double memcpy_seconds(size_t bytes) {
  std::vector<unsigned char> src(bytes, 1), dst(bytes);
  double best = 1e9;
  for (int round = 0; round < 5; ++round) {
    constexpr int kReps = 200;
    auto start = std::chrono::steady_clock::now();
    for (int i = 0; i < kReps; ++i) {
      std::memcpy(dst.data(), src.data(), bytes);
      benchmark::ClobberMemory();
    }
    std::chrono::duration<double> d = std::chrono::steady_clock::now() - start;
    best = std::min(best, d.count() / kReps);
  }
  return best;
}

// Sets the counter "x_memcpy": how many memcpys of `bytes` one iteration costs.
inline void report_memcpy_ratio(benchmark::State& state, double seconds_per_iteration, size_t bytes) {
  state.counters["x_memcpy"] = seconds_per_iteration / memcpy_seconds(bytes);
}
