// The deterministic test harness: a virtual clock, scripted input and a
// watchdog, so screens run headless without sleeping; and frame capture, a
// hash of vga_screen plus a PNG a person can look at.
//
//   Harness h;                               // virtual time, scripted input
//   h.events.mouse_move_at(3, 100, 120);     // at tick 3, in window logical coords
//   h.events.close_at(50);                   // or let the watchdog close it
//   run_some_screen();                       // each present advances one tick
//   EXPECT_TRUE(screen_hash_is(0x1234..., "some_screen"));
#pragma once
#include <SDL.h>
#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <functional>
#include <initializer_list>
#include <string>
#include <vector>

#include "engine/clock.h"
#include "engine/events.h"

namespace testing_support {

using ::VirtualClock;

// Events released at given ticks. A window close is queued after `watchdog_ticks`
// so a loop that never ends fails instead of hanging.
class ScriptedEvents final : public EventSource {
 public:
  explicit ScriptedEvents(uint32_t watchdog_ticks = 20000) : watchdog_ticks_(watchdog_ticks) {
    held_.fill(0);
  }

  void at(uint32_t tick, const SDL_Event& event) { script_.push_back({tick, event, {}}); }
  void at(uint32_t tick, std::function<void()> action) { script_.push_back({tick, {}, std::move(action)}); }
  void close_at(uint32_t tick);
  // A key press as SDL gives it on a US layout with Num Lock on: the press,
  // then the text it types (key_press_events).
  void key_at(uint32_t tick, SDL_Keycode key, uint16_t mod = 0);
  // A press whose text is given: another layout, or a key that types nothing
  // (an empty text sends no text event).
  void key_at(uint32_t tick, SDL_Keycode key, uint16_t mod, const char* text);
  // The keys in turn, the first at `tick`, then one every `gap` ticks.
  void keys_from(uint32_t tick, std::initializer_list<SDL_Keycode> keys, uint32_t gap);
  void mouse_move_at(uint32_t tick, int x, int y);
  void mouse_button_at(uint32_t tick, uint8_t button, bool down, int x, int y);
  void hold_key(SDL_Scancode code, bool held) { held_[code] = held ? 1 : 0; }

  bool poll(SDL_Event& event) override;
  const Uint8* keyboard_state() override { return held_.data(); }
  bool watchdog_fired() const { return watchdog_fired_; }

 private:
  struct Step {
    uint32_t tick;
    SDL_Event event;
    std::function<void()> action;
  };
  std::vector<Step> script_;
  size_t next_ = 0;
  bool sorted_ = false;
  uint32_t watchdog_ticks_;
  bool watchdog_fired_ = false;
  std::array<Uint8, SDL_NUM_SCANCODES> held_;
};

// The events of one key press on a US layout with Num Lock on: the press,
// then the text it types; no text with Ctrl, Alt or GUI held or for a key
// that types nothing.
std::vector<SDL_Event> key_press_events(SDL_Keycode key, uint16_t mod = 0);
// The text event of a typed text (at most 31 bytes are kept).
SDL_Event text_event(const char* text);

// Installs a virtual clock and scripted events for the life of the object and
// resets the engine's input, cursor and clip state; restores SDL's seams
// afterwards. The clock starts at tick 0.
class Harness {
 public:
  explicit Harness(uint32_t watchdog_ticks = 20000);
  ~Harness();
  Harness(const Harness&) = delete;
  Harness& operator=(const Harness&) = delete;
  VirtualClock clock;
  ScriptedEvents events;
};

// Frame capture. Files go to TEST_OUTPUT_DIR (build/test-output).
// FNV-1a 64 of the 64,000 bytes of vga_screen.
uint64_t screen_hash();
// Writes vga_screen through vga_palette to TEST_OUTPUT_DIR/<name>.png and
// returns the path; call it for every screen a person should look at.
std::string save_screen_png(const std::string& name);
// Success when screen_hash() equals `expected`; otherwise writes the PNG and
// the failure message names the actual hash and the file.
::testing::AssertionResult screen_hash_is(uint64_t expected, const std::string& name);

// A fresh, empty directory under the build folder's test output.
std::string make_temp_dir(const std::string& name);

// Runs a program with arguments and an environment (NAME=VALUE entries; the
// parent's environment is not passed on); captures its exit code and output.
struct ProcessResult {
  int exit_code = -1;
  std::string out;
  std::string err;
};
ProcessResult run_process(const std::vector<std::string>& argv, const std::vector<std::string>& env,
                          const std::string& cwd = "");

}  // namespace testing_support
