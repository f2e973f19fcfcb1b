// SDL's start and end, and the window the display is shown in.
#pragma once
#include <string>

// Starts SDL's timer, audio and video. Empty on success, else SDL's error text.
std::string start_sdl();
// Opens the window (window_scale, fullscreen_on and aspect_correct as set),
// its renderer and the streaming texture. Empty on success, else SDL's error.
std::string open_window(const char* title);
// The game draws its own cursor.
void hide_system_cursor();
// Destroys the texture, the renderer and the window, then ends SDL.
void close_window_and_stop_sdl();
