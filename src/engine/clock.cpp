#include "engine/clock.h"

#include <SDL.h>

#include <algorithm>

namespace {

class SdlClock final : public ClockSource {
 public:
  uint64_t counter() override { return SDL_GetPerformanceCounter(); }
  uint64_t frequency() override { return SDL_GetPerformanceFrequency(); }
  void delay_ms(uint32_t ms) override { SDL_Delay(ms); }
};

SdlClock sdl_clock;
ClockSource* active_clock = &sdl_clock;

}  // namespace

uint64_t perf_frequency = 1;
uint64_t perf_counter_base = 0;

ClockSource& clock_source() { return *active_clock; }
void set_clock_source(ClockSource* source) { active_clock = source ? source : &sdl_clock; }

void start_tick_clock() {
  perf_frequency = active_clock->frequency();
  if (perf_frequency == 0) perf_frequency = 1;
  perf_counter_base = active_clock->counter();
}

namespace {

// Ticks since tick 0 at a counter value, before they are taken modulo 2^32.
uint64_t ticks_at(uint64_t counter) {
  uint64_t elapsed = counter - perf_counter_base;
  double ticks = static_cast<double>(elapsed) * kTicksPerSecond / static_cast<double>(perf_frequency);
  return static_cast<uint64_t>(ticks);
}

// The first counter value at which the tick count exceeds `ticks`: estimated,
// then settled by the very formula current_tick uses, so waking there is
// waking at the first instant the next tick is read.
uint64_t counter_at_tick_after(uint64_t ticks) {
  double per_tick = static_cast<double>(perf_frequency) / kTicksPerSecond;
  uint64_t c = perf_counter_base + static_cast<uint64_t>(static_cast<double>(ticks + 1) * per_tick);
  while (c > perf_counter_base && ticks_at(c - 1) > ticks) --c;
  while (ticks_at(c) <= ticks) ++c;
  return c;
}

// A tick lasts 13.7 ms; no single sleep needs to be longer.
constexpr uint64_t kLongestSleepMs = 14;

}  // namespace

uint32_t current_tick() { return static_cast<uint32_t>(ticks_at(active_clock->counter())); }

void wait_for_tick_after(uint32_t tick) {
  for (;;) {
    uint64_t now = active_clock->counter();
    uint64_t ticks = ticks_at(now);
    if (static_cast<uint32_t>(ticks) != tick) return;
    // One sleep to the boundary, rounded up to whole milliseconds.
    uint64_t wait = counter_at_tick_after(ticks) - now;
    uint64_t ms = (wait * 1000 + perf_frequency - 1) / perf_frequency;
    active_clock->delay_ms(static_cast<uint32_t>(std::clamp<uint64_t>(ms, 1, kLongestSleepMs)));
  }
}
