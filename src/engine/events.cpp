/*
 * The default event source forwards to SDL's queue and keyboard state; set_event_source swaps the
 * pointer event_source() follows, and nullptr goes back to SDL.
 */
#include "engine/events.h"

namespace {

class SdlEvents final : public EventSource {
 public:
  bool poll(SDL_Event& event) override { return SDL_PollEvent(&event) != 0; }
  const Uint8* keyboard_state() override { return SDL_GetKeyboardState(nullptr); }
};

SdlEvents sdl_events;
EventSource* active_events = &sdl_events;

}  // namespace

EventSource& event_source() { return *active_events; }
void set_event_source(EventSource* source) { active_events = source ? source : &sdl_events; }
