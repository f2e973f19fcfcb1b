// Input for the fuzz bodies that run screens: one key a frame, each chosen
// from an alphabet by a byte of the input, then the window's close.
#pragma once
#include <SDL.h>

#include <initializer_list>
#include <vector>

#include "engine/bytes.h"
#include "engine/events.h"

class KeyScript final : public EventSource {
 public:
  KeyScript(Bytes keys, std::initializer_list<SDL_Keycode> alphabet) : keys_(std::move(keys)), alphabet_(alphabet) {}
  bool poll(SDL_Event& event) override {
    gave_ = !gave_;
    if (!gave_) return false;  // one event for each drain of the queue
    event = SDL_Event{};
    if (next_ >= keys_.size()) {
      event.type = SDL_QUIT;
      return true;
    }
    event.type = SDL_KEYDOWN;
    event.key.keysym.sym = alphabet_[keys_[next_++] % alphabet_.size()];
    return true;
  }
  const Uint8* keyboard_state() override { return held_; }

 private:
  Bytes keys_;
  std::vector<SDL_Keycode> alphabet_;
  size_t next_ = 0;
  bool gave_ = false;
  Uint8 held_[SDL_NUM_SCANCODES] = {};
};
