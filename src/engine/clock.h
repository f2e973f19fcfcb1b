// The tick clock: 1193182 / 16383 ticks per second from start-up. Time comes
// through one seam so tests can drive it without sleeping.
#pragma once
#include <cstdint>

constexpr double kTicksPerSecond = 1193182.0 / 16383.0;  // 72.83049502533113

// Where time comes from: SDL's performance counter in the game, a virtual
// counter in tests (whose delay advances the counter instead of sleeping).
class ClockSource {
 public:
  virtual ~ClockSource() = default;
  virtual uint64_t counter() = 0;
  virtual uint64_t frequency() = 0;
  virtual void delay_ms(uint32_t ms) = 0;
};

// A clock whose counter counts in milliseconds and advances only when the
// game waits: delay_ms moves it forward instead of sleeping. Tests and the fuzz
// targets run screens on it.
class VirtualClock final : public ClockSource {
 public:
  uint64_t counter() override { return now_ms; }
  uint64_t frequency() override { return 1000; }
  void delay_ms(uint32_t ms) override { now_ms += ms; }
  uint64_t now_ms = 0;
};

// The SDL clock unless a test installed another; never null.
ClockSource& clock_source();
// Installs a clock (nullptr restores SDL's). The caller keeps ownership.
void set_clock_source(ClockSource* source);

extern uint64_t perf_frequency;
extern uint64_t perf_counter_base;

// Reads the frequency and makes this instant tick 0.
void start_tick_clock();
uint32_t current_tick();
// Sleeps until current_tick() differs from `tick`: one sleep to the next tick
// boundary (whole milliseconds, rounded up) rather than a poll.
void wait_for_tick_after(uint32_t tick);
