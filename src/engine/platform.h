// The few platform services behind seams, so tests never block on them:
// the error message box (under X11 SDL's box waits for a click) and the
// program's base path for the game-directory probe.
#pragma once
#include <functional>
#include <string>

// has_window: the box belongs to the game window (it is open).
using ErrorBoxFn = std::function<void(const char* title, const char* message, bool has_window)>;
using BasePathFn = std::function<const char*()>;

// Over the game window when it is open.
void show_error_box(const char* title, const char* message);
void set_error_box(ErrorBoxFn fn);  // empty restores SDL's box

// SDL_GetBasePath, fetched at most once and never released.
const char* program_base_path();
void set_base_path_provider(BasePathFn fn);  // empty restores SDL's
