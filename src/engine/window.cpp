/*
 * Brings SDL up and tears it down around the game window. open_window reads window_scale,
 * fullscreen_on and aspect_correct, so they must be set before it is called. It then creates the
 * window, a vsync renderer and a streaming ARGB texture of the full screen size.
 * close_window_and_stop_sdl releases those three in reverse order before ending SDL.
 */
#include "engine/window.h"

#include "engine/display.h"
#include "engine/sdl_window.h"

std::string start_sdl() {
  if (SDL_Init(SDL_INIT_TIMER | SDL_INIT_AUDIO | SDL_INIT_VIDEO) != 0) return SDL_GetError();
  return {};
}

std::string open_window(const char* title) {
  // With aspect correction the 200-row image is stretched into 240 logical rows; at window_scale 3
  // the window is then 720 pixels high.
  int logical_height = aspect_correct ? 240 : 200;
  sdl_window = SDL_CreateWindow(title, SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                kScreenWidth * window_scale, logical_height * window_scale,
                                SDL_WINDOW_RESIZABLE | (fullscreen_on ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0));
  if (sdl_window) sdl_renderer = SDL_CreateRenderer(sdl_window, -1, SDL_RENDERER_PRESENTVSYNC);
  if (!sdl_window || !sdl_renderer) {
    std::string error = SDL_GetError();
    // An empty result means success to callers, so an empty SDL error still has to become some
    // text.
    return error.empty() ? std::string("unknown error") : error;
  }
  // The logical size lets SDL scale the picture to any size the resizable window is given.
  SDL_RenderSetLogicalSize(sdl_renderer, kScreenWidth, logical_height);
  sdl_texture = SDL_CreateTexture(sdl_renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STREAMING,
                                  kScreenWidth, kScreenHeight);
  // The typed characters are the key codes of printable keys (input.cpp).
  SDL_StartTextInput();
  return {};
}

void hide_system_cursor() { SDL_ShowCursor(SDL_DISABLE); }

void close_window_and_stop_sdl() {
  SDL_DestroyTexture(sdl_texture);
  SDL_DestroyRenderer(sdl_renderer);
  SDL_DestroyWindow(sdl_window);
  sdl_texture = nullptr;
  sdl_renderer = nullptr;
  sdl_window = nullptr;
  SDL_Quit();
}
