/*
 * Routes the error box and the base-path lookup through replaceable functions: an installed
 * override wins, and otherwise SDL answers.
 */
#include "engine/platform.h"

#include "engine/sdl_window.h"

namespace {

ErrorBoxFn error_box_override;
BasePathFn base_path_override;
const char* base_path_cache = nullptr;
bool base_path_fetched = false;

}  // namespace

void show_error_box(const char* title, const char* message) {
  if (error_box_override) {
    error_box_override(title, message, sdl_window != nullptr);
    return;
  }
  SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_ERROR, title, message, sdl_window);
}

void set_error_box(ErrorBoxFn fn) { error_box_override = std::move(fn); }

const char* program_base_path() {
  if (base_path_override) return base_path_override();
  // The flag, not the cached pointer, records the fetch, so a null result is kept rather than
  // asked for again.
  if (!base_path_fetched) {
    base_path_cache = SDL_GetBasePath();
    base_path_fetched = true;
  }
  return base_path_cache;
}

void set_base_path_provider(BasePathFn fn) { base_path_override = std::move(fn); }
