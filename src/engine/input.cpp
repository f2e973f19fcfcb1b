#include "engine/input.h"

#include "engine/display.h"
#include "engine/events.h"

int32_t mouse_x = 160, mouse_y = 100;
uint32_t mouse_buttons = 0;
uint8_t quit_requested = 0;

namespace {

void set_mouse_position(int32_t x, int32_t y) {
  mouse_x = x;
  mouse_y = aspect_correct ? y * 5 / 6 : y;
}

int32_t key_code(const SDL_KeyboardEvent& key) {
  SDL_Keycode sym = key.keysym.sym;
  bool alt_return = (sym == SDLK_RETURN || sym == SDLK_KP_ENTER) && (key.keysym.mod & KMOD_ALT);
  if (sym == SDLK_F11 || alt_return) {
    fullscreen_on = !fullscreen_on;
    if (sdl_window) SDL_SetWindowFullscreen(sdl_window, fullscreen_on ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0);
    return -1;
  }
  if (sym == SDLK_F12) {
    aspect_correct = !aspect_correct;
    if (sdl_renderer) SDL_RenderSetLogicalSize(sdl_renderer, kScreenWidth, aspect_correct ? 240 : 200);
    return -1;
  }
  int32_t c = sym == SDLK_KP_ENTER ? 13 : sym;
  if (c >= 'a' && c <= 'z' && (key.keysym.mod & (KMOD_SHIFT | KMOD_CAPS))) c -= 32;
  return (c >= 1 && c <= 127) ? c : 0;
}

}  // namespace

int32_t pump_events() {
  int32_t result = 0;
  SDL_Event ev;
  EventSource& source = event_source();
  while (source.poll(ev)) {
    switch (ev.type) {
      case SDL_QUIT:
        return -1;
      case SDL_KEYDOWN: {
        if (ev.key.repeat) break;
        int32_t c = key_code(ev.key);
        if (c >= 0) result = c;  // the window keys give no key
        break;
      }
      case SDL_MOUSEMOTION:
        set_mouse_position(ev.motion.x, ev.motion.y);
        break;
      case SDL_MOUSEBUTTONDOWN:
        set_mouse_position(ev.button.x, ev.button.y);
        mouse_buttons |= ev.button.button == SDL_BUTTON_RIGHT ? 2u : 1u;
        break;
      case SDL_MOUSEBUTTONUP:
        mouse_buttons &= ~(ev.button.button == SDL_BUTTON_RIGHT ? 2u : 1u);
        break;
      default:
        break;
    }
  }
  return result;
}
