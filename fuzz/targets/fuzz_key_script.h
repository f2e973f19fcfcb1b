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
  // One key for each drain of the queue: its press, then the text a
  // printable key types, as SDL gives them.
  bool poll(SDL_Event& event) override {
    event = SDL_Event{};
    if (step_ == kDrained) {
      step_ = kPress;
      return false;
    }
    if (step_ == kText) {
      step_ = kDrained;
      event.type = SDL_TEXTINPUT;
      event.text.text[0] = static_cast<char>(typed_);
      return true;
    }
    if (next_ >= keys_.size()) {
      event.type = SDL_QUIT;
      step_ = kDrained;
      return true;
    }
    typed_ = alphabet_[keys_[next_++] % alphabet_.size()];
    event.type = SDL_KEYDOWN;
    event.key.keysym.sym = typed_;
    step_ = typed_ >= ' ' && typed_ <= '~' ? kText : kDrained;
    return true;
  }
  const Uint8* keyboard_state() override { return held_; }

 private:
  Bytes keys_;
  std::vector<SDL_Keycode> alphabet_;
  size_t next_ = 0;
  enum Step { kPress, kText, kDrained } step_ = kPress;
  SDL_Keycode typed_ = 0;
  Uint8 held_[SDL_NUM_SCANCODES] = {};
};
