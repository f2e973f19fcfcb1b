// The palette conversion, the tick pacing of present_frame, the quit frame and
// palette cycling, all on the virtual clock without a window.
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "engine/clock.h"
#include "engine/display.h"
#include "engine/ds_image.h"
#include "engine/input.h"
#include "support/harness.h"

using testing_support::Harness;

namespace {

TEST(PaletteArgb, WidensSixBitsAndSetsAlpha) {
  struct Case {
    uint8_t rgb[3];
    uint32_t argb;
  } cases[] = {
      {{63, 0, 32}, 0xFFFF0082u},
      {{0, 0, 0}, 0xFF000000u},
      {{63, 63, 63}, 0xFFFFFFFFu},
      {{1, 16, 47}, 0xFF0441BEu},
  };
  for (const Case& c : cases) EXPECT_EQ(palette_argb(c.rgb), c.argb) << int(c.rgb[0]) << "," << int(c.rgb[1]);
}

TEST(ConvertScreen, WritesEveryRowAtThePitchAndLeavesThePadding) {
  std::memset(vga_palette, 0, sizeof vga_palette);
  vga_palette[7][0] = 63;
  vga_palette[200][2] = 63;
  std::memset(vga_screen, 7, kPageSize);
  vga_screen[kPageSize - 1] = 200;
  const int pitch = kScreenWidth * 4 + 16;
  std::vector<uint8_t> texture(static_cast<size_t>(pitch) * kScreenHeight, 0xAB);
  convert_screen_to_argb(texture.data(), pitch);
  auto pixel = [&](int x, int y) {
    uint32_t v;
    std::memcpy(&v, texture.data() + y * pitch + x * 4, 4);
    return v;
  };
  EXPECT_EQ(pixel(0, 0), 0xFFFF0000u);
  EXPECT_EQ(pixel(319, 198), 0xFFFF0000u);
  EXPECT_EQ(pixel(319, 199), 0xFF0000FFu);
  EXPECT_EQ(texture[kScreenWidth * 4], 0xAB);  // padding after row 0
}

TEST(PresentFrame, EveryCallEndsOnTheNextTickBoundary) {
  Harness h;
  h.clock.now_ms = 5;  // mid-way through tick 0
  EXPECT_EQ(present_frame(), 0);
  EXPECT_EQ(current_tick(), 1u);
  EXPECT_EQ(present_frame(), 0);
  EXPECT_EQ(current_tick(), 2u);
  EXPECT_EQ(h.clock.now_ms, 28u);  // tick 2 begins at 27.46 ms
}

// A clock that counts its sleeps; its counter runs at `frequency` per second.
class SleepCountingClock final : public ClockSource {
 public:
  explicit SleepCountingClock(uint64_t frequency, uint64_t start) : frequency_(frequency), now(start) {}
  uint64_t counter() override { return now; }
  uint64_t frequency() override { return frequency_; }
  void delay_ms(uint32_t ms) override {
    now += ms * frequency_ / 1000;
    ++sleeps;
  }
  uint64_t frequency_;
  uint64_t now;
  int sleeps = 0;
};

// The tick a counter value of a clock started at 0 reads, as current_tick
// computes it.
uint32_t tick_of(uint64_t counter, uint64_t frequency) {
  return static_cast<uint32_t>(static_cast<double>(counter) * kTicksPerSecond / static_cast<double>(frequency));
}

TEST(PresentFrame, SleepsOnceToTheFirstMillisecondOfTheNextTick) {
  // Every start within the first 200 ms: one sleep, ending exactly where
  // polling in 1 ms steps would have ended.
  for (uint64_t start = 0; start < 200; ++start) {
    Harness h;
    SleepCountingClock clock(1000, 0);
    set_clock_source(&clock);
    start_tick_clock();
    clock.now = start;
    uint32_t tick = current_tick();
    uint64_t polled = start + 1;
    while (tick_of(polled, 1000) == tick) ++polled;
    present_frame();
    EXPECT_EQ(clock.now, polled) << "from " << start << " ms";
    EXPECT_EQ(clock.sleeps, 1) << "from " << start << " ms";
  }
}

TEST(PresentFrame, AFineCounterWakesJustPastTheBoundary) {
  // A nanosecond counter (SDL's) far from its start: one sleep per frame,
  // never into the tick after next.
  constexpr uint64_t kFrequency = 1000000000;
  Harness h;
  SleepCountingClock clock(kFrequency, 123456789012345ull);
  set_clock_source(&clock);
  start_tick_clock();
  clock.now += 4000000;
  for (uint32_t frame = 1; frame <= 500; ++frame) {
    present_frame();
    ASSERT_EQ(current_tick(), frame);
  }
  EXPECT_EQ(clock.sleeps, 500);
}

TEST(PresentFrame, ReturnsTheKeyWithoutATexture) {
  // No texture (as when it cannot be locked): events and the tick wait go on.
  Harness h;
  h.events.key_at(1, SDLK_e);
  EXPECT_EQ(present_frame(), 0);
  EXPECT_EQ(present_frame(), 'e');
  EXPECT_EQ(current_tick(), 2u);
}

TEST(PresentFrame, ReturnsOneInTheFrameOfTheCloseAndKeepsTheFlag) {
  Harness h;
  h.events.close_at(2);
  h.events.key_at(3, SDLK_q);
  EXPECT_EQ(present_frame(), 0);
  EXPECT_EQ(present_frame(), 0);
  EXPECT_EQ(present_frame(), 1);
  EXPECT_EQ(quit_requested, 1);
  EXPECT_EQ(present_frame(), 'q');  // afterwards what the events give
  EXPECT_EQ(present_frame(), 0);
  EXPECT_EQ(quit_requested, 1);
}

// Cycling colours 1..4 differ in red (10, 20, 30, 40); the index words carry
// noise in their high bytes, which must be ignored.
void set_up_cycle_tables() {
  for (int j = 0; j < 5; ++j) {
    uint16_t colour = static_cast<uint16_t>(kCycleColours + 6 * j);
    ds_set_u16(colour, static_cast<uint16_t>(0xFF00 | (10 * j)));
    ds_set_u16(static_cast<uint16_t>(colour + 2), 0x40 | 1);  // masked to 1
    ds_set_u16(static_cast<uint16_t>(colour + 4), 2);
    ds_set_u16(static_cast<uint16_t>(kCycleIndices + 2 * j), static_cast<uint16_t>(0x7700 | (100 + j)));
  }
}

TEST(PresentFrameCycling, StepsEveryFiveTicksThroughFiveSteps) {
  Harness h;
  set_up_cycle_tables();
  std::memset(vga_palette, 0, sizeof vga_palette);
  cycle_last_tick = 0;
  cycle_step = 0;
  std::vector<uint32_t> step_ticks;
  std::vector<int> assignments;
  for (int call = 0; call < 31; ++call) {
    uint32_t t = current_tick();
    uint8_t before = cycle_step;
    present_frame_cycling();
    if (cycle_step == before) continue;
    step_ticks.push_back(t);
    // Entry index 0 (palette 100) gets colour j where (a + j + 1) mod 4 == 0.
    int j = vga_palette[100][0] / 10 - 1;
    assignments.push_back((3 - j + 4) % 4);
    EXPECT_EQ(vga_palette[100][1], 1);
    EXPECT_EQ(vga_palette[100][2], 2);
  }
  EXPECT_EQ(step_ticks, (std::vector<uint32_t>{5, 10, 15, 20, 25, 30}));
  EXPECT_EQ(assignments, (std::vector<int>{1, 2, 3, 0, 0, 1}));
  EXPECT_EQ(vga_palette[104][0], 0);  // index 4 is never assigned
}

TEST(PresentFrameCycling, ReturnsWhatPresentFrameReturns) {
  Harness h;
  h.events.close_at(0);
  cycle_last_tick = 0;
  EXPECT_EQ(present_frame_cycling(), 1);
  EXPECT_EQ(quit_requested, 1);
}

}  // namespace
