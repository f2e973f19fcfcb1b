// Speed of the present conversion and of sprite drawing.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstring>
#include <vector>

#include "engine/display.h"
#include "engine/ds_image.h"
#include "engine/sprites.h"

namespace {

// One palette-to-ARGB conversion of a full page, reported as a ratio against
// copying the 256,000 bytes of the ARGB page, timed in the same iterations.
void BM_PresentConversion(benchmark::State& state) {
  for (size_t i = 0; i < kPageSize; ++i) vga_screen[i] = static_cast<uint8_t>(i * 7 + i / 320);
  for (int i = 0; i < 256; ++i)
    for (int c = 0; c < 3; ++c) vga_palette[i][c] = static_cast<uint8_t>((i + c * 21) & 0x3F);
  const int pitch = kScreenWidth * 4;
  std::vector<uint8_t> texture(static_cast<size_t>(pitch) * kScreenHeight);
  std::vector<uint8_t> copy(texture.size());
  using Clock = std::chrono::steady_clock;
  double convert_s = 0, copy_s = 0;
  for (auto _ : state) {
    auto t0 = Clock::now();
    convert_screen_to_argb(texture.data(), pitch);
    benchmark::DoNotOptimize(texture.data());
    auto t1 = Clock::now();
    std::memcpy(copy.data(), texture.data(), texture.size());
    benchmark::DoNotOptimize(copy.data());
    auto t2 = Clock::now();
    benchmark::ClobberMemory();
    double c = std::chrono::duration<double>(t1 - t0).count();
    convert_s += c;
    copy_s += std::chrono::duration<double>(t2 - t1).count();
    state.SetIterationTime(c);
  }
  state.counters["ratio_vs_memcpy_256000"] = copy_s > 0 ? convert_s / copy_s : 0;
}
BENCHMARK(BM_PresentConversion)->UseManualTime();

// draw_frame of a 32 x 32 sprite with some transparent pixels, in pixels per second.
void BM_DrawFrame32(benchmark::State& state) {
  std::vector<uint8_t> pixels(16 * 32);
  for (size_t i = 0; i < pixels.size(); ++i) pixels[i] = static_cast<uint8_t>(i * 37);
  SpriteFrame frame;
  frame.pixels = pixels.data();
  frame.pixel_bytes = pixels.size();
  frame.width = 32;
  frame.stride = 16;
  frame.height = 32;
  frame.transparent = 0;
  for (int c = 0; c < 16; ++c) ds_set_u8(static_cast<uint16_t>(kColourRemap + c), static_cast<uint8_t>(c));
  draw_target = vga_screen;
  int x = 0;
  for (auto _ : state) {
    draw_frame(frame, 100 + (x & 63), 80);
    benchmark::ClobberMemory();
    ++x;
  }
  state.SetItemsProcessed(state.iterations() * 32 * 32);
}
BENCHMARK(BM_DrawFrame32);

}  // namespace
