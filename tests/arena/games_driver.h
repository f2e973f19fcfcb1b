// A player for whole games under the harness: queued keys and clicks are
// handed out one at a time, only once a screen has waited for input with the
// cursor shown for a few frames (so a key is never lost to a loop that does
// not read it), and a hook sets the held direction keys frame by frame.
#pragma once
#include <SDL.h>

#include <array>
#include <cstdint>
#include <deque>
#include <functional>

#include "engine/events.h"

namespace testing_support {

class GamesDriver final : public EventSource {
 public:
  explicit GamesDriver(uint32_t watchdog_ticks = 40000);
  ~GamesDriver() override;
  GamesDriver(const GamesDriver&) = delete;
  GamesDriver& operator=(const GamesDriver&) = delete;

  void key(SDL_Keycode key);
  // Moves the pointer there, presses and releases the left button.
  void click(int x, int y);
  void hold(SDL_Scancode code, bool held) { held_[code] = held ? 1 : 0; }
  void release_all() { held_.fill(0); }
  // The window is closed at the next poll.
  void close_window() { close_ = true; }
  size_t pending() const { return queue_.size(); }
  // True while a screen has waited for input for a few frames.
  bool settled() const;
  bool watchdog_fired() const { return watchdog_fired_; }

  // Called once a frame before any event is handed out; `delivered` counts
  // the queued events handed out so far (a key with its text as one).
  std::function<void(GamesDriver&)> each_frame;
  size_t delivered = 0;

  bool poll(SDL_Event& event) override;
  const Uint8* keyboard_state() override {
    ++keyboard_reads;
    return held_.data();
  }
  size_t keyboard_reads = 0;

 private:
  std::deque<SDL_Event> queue_;
  std::array<Uint8, SDL_NUM_SCANCODES> held_{};
  uint32_t watchdog_ticks_;
  uint32_t last_tick_ = UINT32_MAX;
  int waiting_frames_ = 0;
  bool handed_this_frame_ = false;
  bool watchdog_fired_ = false;
  bool close_ = false;
};

}  // namespace testing_support
