#include "engine/input.h"

#include <algorithm>

#include "engine/display.h"
#include "engine/sdl_window.h"
#include "engine/events.h"
#include "engine/sprites.h"

int32_t mouse_x = 160, mouse_y = 100;
uint32_t mouse_buttons = 0;
uint8_t quit_requested = 0;
int32_t cursor_x = 160, cursor_y = 100;
uint8_t cursor_clamp_x = 0, cursor_clamp_y = 0;

namespace {
// A key held down repeats its press and its text; both are ignored, so the
// text that follows a repeated press is dropped.
bool text_of_repeat = false;
// The modifiers of the press whose text is still to come; the text's letter
// takes its case from them (none: a text without a press keeps its own).
bool press_awaits_text = false;
Uint16 press_modifiers = 0;
}  // namespace

void reset_input_state() {
  quit_requested = 0;
  mouse_x = 160;
  mouse_y = 100;
  mouse_buttons = 0;
  cursor_x = 160;
  cursor_y = 100;
  cursor_clamp_x = 0;
  cursor_clamp_y = 0;
  text_of_repeat = false;
  press_awaits_text = false;
  press_modifiers = 0;
}
CursorSave cursor_save = {};

namespace {

void set_mouse_position(int32_t x, int32_t y) {
  mouse_x = x;
  mouse_y = aspect_correct ? y * 5 / 6 : y;
}

// A letter is upper case when Shift or Caps Lock is on, also both, where the
// system types Shift with Caps Lock in lower case. Otherwise it is as typed.
int32_t fold_letter_case(int32_t c, Uint16 modifiers) {
  const bool upper = (modifiers & (KMOD_SHIFT | KMOD_CAPS)) != 0;
  return upper && c >= 'a' && c <= 'z' ? c - 32 : c;
}

int32_t key_code(const SDL_KeyboardEvent& key) {
  SDL_Keycode sym = key.keysym.sym;
  bool alt_return = (sym == SDLK_RETURN || sym == SDLK_KP_ENTER) && (key.keysym.mod & KMOD_ALT);
  if (sym == SDLK_F11 || alt_return) {
    fullscreen_on = !fullscreen_on;
    if (sdl_window) SDL_SetWindowFullscreen(sdl_window, fullscreen_on ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0);
    invalidate_window();
    return -1;
  }
  if (sym == SDLK_F12) {
    aspect_correct = !aspect_correct;
    if (sdl_renderer) SDL_RenderSetLogicalSize(sdl_renderer, kScreenWidth, aspect_correct ? 240 : 200);
    invalidate_window();
    return -1;
  }
  if (sym == SDLK_KP_ENTER) return 13;
  if (sym < ' ' || sym == SDLK_DELETE) return sym >= 1 ? sym : 0;  // Return, Escape, Backspace, Tab, Delete
  // With Ctrl, Alt or GUI held a key types no text on most systems, so the
  // key itself is the code; a text that does come replaces it in the same
  // drain.
  if (sym <= '~' && (key.keysym.mod & (KMOD_CTRL | KMOD_ALT | KMOD_GUI))) return fold_letter_case(sym, key.keysym.mod);
  // Any other key gives its character, if it types one, through the text
  // event that follows it: what the player's layout and modifiers make of
  // the key ('+' is Shift+= on one keyboard and a key of its own on another;
  // the keypad's + and - type theirs too). Only a letter's case is the
  // game's own (fold_letter_case).
  return 0;
}

// The key code of a typed text: the last character, when it is printable
// ASCII; 0 for any other (it has no code).
int32_t text_code(const char* text) {
  int32_t c = 0;
  for (const char* p = text; p < text + SDL_TEXTINPUTEVENT_TEXT_SIZE && *p != '\0'; ++p) {
    const auto byte = static_cast<unsigned char>(*p);
    if ((byte & 0xC0) == 0x80) continue;  // inside a character of several bytes
    c = (byte >= ' ' && byte <= '~') ? byte : 0;
  }
  return c;
}

// Events after which the window must be drawn again although the picture did
// not change.
bool window_needs_drawing(const SDL_Event& ev) {
  if (ev.type == SDL_RENDER_TARGETS_RESET || ev.type == SDL_RENDER_DEVICE_RESET) return true;
  if (ev.type != SDL_WINDOWEVENT) return false;
  switch (ev.window.event) {
    case SDL_WINDOWEVENT_SHOWN:
    case SDL_WINDOWEVENT_EXPOSED:
    case SDL_WINDOWEVENT_RESIZED:
    case SDL_WINDOWEVENT_SIZE_CHANGED:
    case SDL_WINDOWEVENT_MAXIMIZED:
    case SDL_WINDOWEVENT_RESTORED:
      return true;
    default:
      return false;
  }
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
        text_of_repeat = ev.key.repeat != 0;
        if (ev.key.repeat) break;
        press_awaits_text = true;
        press_modifiers = ev.key.keysym.mod;
        int32_t c = key_code(ev.key);
        if (c >= 0) result = c;  // the window keys give no key
        break;
      }
      case SDL_TEXTINPUT:
        if (text_of_repeat) {
          text_of_repeat = false;
        } else {
          result = text_code(ev.text.text);
          if (press_awaits_text) result = fold_letter_case(result, press_modifiers);
          press_awaits_text = false;
        }
        break;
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
        if (window_needs_drawing(ev)) invalidate_window();
        break;
    }
  }
  return result;
}

namespace {

bool on_screen(int x, int y) { return x >= 0 && x < kScreenWidth && y >= 0 && y < kScreenHeight; }

void save_under_cursor(int x0, int y0, int width, int height) {
  cursor_save.x = x0;
  cursor_save.y = y0;
  cursor_save.width = width;
  cursor_save.height = height;
  for (int i = 0; i < height; ++i)
    for (int k = 0; k < width; ++k)
      cursor_save.pixels[i][k] = on_screen(x0 + k, y0 + i) ? vga_screen[(y0 + i) * kScreenWidth + x0 + k] : 0;
}

void restore_under_cursor() {
  for (int i = 0; i < cursor_save.height; ++i)
    for (int k = 0; k < cursor_save.width; ++k) {
      int x = cursor_save.x + k, y = cursor_save.y + i;
      if (on_screen(x, y)) vga_screen[y * kScreenWidth + x] = cursor_save.pixels[i][k];
    }
  cursor_save.width = cursor_save.height = 0;
}

}  // namespace

int32_t present_with_cursor(uint32_t* buttons) {
  uint32_t held = mouse_buttons;
  cursor_x = std::clamp(mouse_x, 0, cursor_clamp_x ? 311 : 319);
  cursor_y = std::clamp(mouse_y, 0, cursor_clamp_y ? 185 : 199);
  if (init_sprites.frame_count() > 0) {
    const SpriteFrame& cursor = init_sprites.frames[0];
    // Only what is saved is drawn, so a frame larger than the save leaves
    // nothing behind on the screen.
    int width = std::clamp(static_cast<int>(cursor.width), 0, kCursorSaveSize);
    int height = std::min(static_cast<int>(cursor.height), kCursorSaveSize);
    save_under_cursor(cursor_x - cursor.hot_x, cursor_y - cursor.hot_y, width, height);
    draw_frame_on(vga_screen, cursor, cursor_x, cursor_y, width, height);
  }
  int32_t f = present_frame();
  restore_under_cursor();
  if (buttons) *buttons = held;
  return quit_requested ? 27 : f;
}

void present_until_released() {
  if (quit_requested) return;
  uint32_t buttons = 0;
  do {
    present_with_cursor(&buttons);
  } while (buttons != 0 && !quit_requested);
}

void wait_for_key_or_button() {
  present_until_released();
  uint32_t buttons = 0;
  while (present_with_cursor(&buttons) == 0 && buttons == 0) {
  }
  present_until_released();
}

uint8_t read_direction_keys() {
  const Uint8* keys = event_source().keyboard_state();
  auto held = [keys](SDL_Scancode code) { return keys[code] != 0; };
  uint8_t mask = 0;
  if (held(SDL_SCANCODE_RIGHT) || held(SDL_SCANCODE_KP_6) || held(SDL_SCANCODE_D)) mask |= kDirRight;
  if (held(SDL_SCANCODE_LEFT) || held(SDL_SCANCODE_KP_4) || held(SDL_SCANCODE_A)) mask |= kDirLeft;
  if (held(SDL_SCANCODE_DOWN) || held(SDL_SCANCODE_KP_2) || held(SDL_SCANCODE_S)) mask |= kDirDown;
  if (held(SDL_SCANCODE_UP) || held(SDL_SCANCODE_KP_8) || held(SDL_SCANCODE_W)) mask |= kDirUp;
  if (held(SDL_SCANCODE_KP_7)) mask |= kDirUp | kDirLeft;
  if (held(SDL_SCANCODE_KP_9)) mask |= kDirUp | kDirRight;
  if (held(SDL_SCANCODE_KP_1)) mask |= kDirDown | kDirLeft;
  if (held(SDL_SCANCODE_KP_3)) mask |= kDirDown | kDirRight;
  return mask;
}

void warp_pointer_to_middle() {
  if (sdl_window != nullptr && sdl_renderer != nullptr) {
    int wx = 0, wy = 0;
    SDL_RenderLogicalToWindow(sdl_renderer, 160.0f, aspect_correct ? 120.0f : 100.0f, &wx, &wy);
    SDL_WarpMouseInWindow(sdl_window, wx, wy);
  }
  mouse_x = 160;
  mouse_y = 100;
}
