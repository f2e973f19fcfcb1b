// The SDL objects behind the display. Only the engine's own sources (and tests)
// include this; the game sees the display through engine/display.h and
// engine/window.h.
#pragma once
#include <SDL.h>

extern SDL_Window* sdl_window;
extern SDL_Renderer* sdl_renderer;
extern SDL_Texture* sdl_texture;
