// LZSS decoding of a packed 64,000-byte picture, against copying the same bytes.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstring>

#include "engine/archive.h"
#include "gamedata/lzss_encoder.h"
#include "reference.h"

namespace {

Bytes picture_bytes() {
  // Bands and blocks with some noise: packs about as well as a drawn picture.
  Bytes pic(64000);
  uint32_t x = 1;
  for (size_t i = 0; i < pic.size(); ++i) {
    x = x * 1103515245u + 12345u;
    // Columns in bands of 16 and rows in bands of 10 are XORed, each band number running 0..19.
    // For example, i = 3250 is row 10, column 50, giving 3 ^ 1 = 2.
    uint8_t base = static_cast<uint8_t>(((i % 320) / 16) ^ ((i / 320) / 10));
    // When the generator's top four bits are zero, which is about one pixel in sixteen, bits
    // 20..27 of its state become noise.
    pic[i] = (x >> 28) == 0 ? static_cast<uint8_t>(x >> 20) : base;
  }
  return pic;
}

const Bytes& packed_picture() {
  // Packed once per process, so encoding never enters a timed loop.
  static const Bytes member = gamedata::pack_member(picture_bytes());
  return member;
}

void BM_LzssDecodePicture(benchmark::State& state) {
  const Bytes& member = packed_picture();
  auto start = std::chrono::steady_clock::now();
  for (auto _ : state) {
    MaybeBytes out = unpack_member(member.data(), member.size());
    benchmark::DoNotOptimize(out->data());
  }
  std::chrono::duration<double> elapsed = std::chrono::steady_clock::now() - start;
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * 64000);
  // Compares one decode's average time with one 64,000-byte memcpy, whose own rounds run after the
  // clock has stopped.
  report_memcpy_ratio(state, elapsed.count() / static_cast<double>(state.iterations()), 64000);
  state.counters["packed_bytes"] = static_cast<double>(member.size());
}
BENCHMARK(BM_LzssDecodePicture);

void BM_MemcpyPicture(benchmark::State& state) {
  Bytes src = picture_bytes();
  for (auto _ : state) {
    // Made in each iteration, so the copy also pays for one allocation.
    Bytes out(src.size());
    std::memcpy(out.data(), src.data(), src.size());
    benchmark::DoNotOptimize(out.data());
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * 64000);
}
BENCHMARK(BM_MemcpyPicture);

}  // namespace
