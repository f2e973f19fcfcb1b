#include "engine/clock.h"

#include <SDL.h>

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

uint32_t current_tick() {
  uint64_t elapsed = active_clock->counter() - perf_counter_base;
  double ticks = static_cast<double>(elapsed) * kTicksPerSecond / static_cast<double>(perf_frequency);
  return static_cast<uint32_t>(static_cast<uint64_t>(ticks));
}

void wait_for_tick_after(uint32_t tick) {
  while (current_tick() == tick) active_clock->delay_ms(1);
}
