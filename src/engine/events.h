// Where window events and the held keys come from: SDL's queue in the game,
// a script in tests (pushed events do not update SDL's keyboard state).
#pragma once
#include <SDL.h>

class EventSource {
 public:
  virtual ~EventSource() = default;
  virtual bool poll(SDL_Event& event) = 0;
  // Indexed by SDL scancode, like SDL_GetKeyboardState.
  virtual const Uint8* keyboard_state() = 0;
};

EventSource& event_source();
// Installs an event source (nullptr restores SDL's). The caller keeps ownership.
void set_event_source(EventSource* source);
