// Key codes, the mouse, the held direction keys, the quit convention and the
// game's own cursor, driven by scripted events on the virtual clock.
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "engine/display.h"
#include "engine/sdl_window.h"
#include "engine/ds_image.h"
#include "engine/input.h"
#include "engine/sprites.h"
#include "support/frame_fixture.h"
#include "support/harness.h"

using testing_support::CursorFixture;
using testing_support::Harness;

namespace {

// Builds a bare key-down event; a nonzero repeat marks it as an auto-repeat, which pump_events
// ignores together with its text.
SDL_Event key_event(SDL_Keycode key, uint16_t mod = 0, uint8_t repeat = 0) {
  SDL_Event e{};
  e.type = SDL_KEYDOWN;
  e.key.keysym.sym = key;
  e.key.keysym.mod = mod;
  e.key.repeat = repeat;
  return e;
}

// What a key press gives: printable keys by the character they type (the text
// SDL sends after the press), the others by their own code. The events are
// written as SDL sends them; the texts of other layouts are given by hand.
TEST(PumpEvents, KeyCodesAndModifiers) {
  using testing_support::key_press_events;
  using testing_support::text_event;
  // Pairs a press with a text given by hand, for layouts where the typed character is not the
  // key's own.
  auto with_text = [](SDL_Keycode key, uint16_t mod, const char* text) {
    return std::vector<SDL_Event>{key_event(key, mod), text_event(text)};
  };
  struct Case {
    const char* what;
    std::vector<SDL_Event> events;
    int32_t code;
  } cases[] = {
      {"a", key_press_events(SDLK_a), 'a'},
      {"Shift+a", key_press_events(SDLK_a, KMOD_LSHIFT), 'A'},
      {"Caps Lock+a", key_press_events(SDLK_a, KMOD_CAPS), 'A'},
      // SDL types "a" for Shift with Caps Lock; a letter is upper case when
      // either is on.
      {"Shift+Caps Lock+a", key_press_events(SDLK_a, KMOD_RSHIFT | KMOD_CAPS), 'A'},
      {"Caps Lock+z", key_press_events(SDLK_z, KMOD_CAPS), 'Z'},
      {"Caps Lock+Shift+z", key_press_events(SDLK_z, KMOD_LSHIFT | KMOD_CAPS), 'Z'},
      {"Shift+q types 'a' (French)", with_text(SDLK_q, KMOD_LSHIFT, "A"), 'A'},
      {"Shift+Caps Lock+q types 'a' (French)", with_text(SDLK_q, KMOD_LSHIFT | KMOD_CAPS, "a"), 'A'},
      {"Caps Lock+1 types '1'", key_press_events(SDLK_1, KMOD_CAPS), '1'},
      {"Shift+Caps Lock+1 types '!'", key_press_events(SDLK_1, KMOD_LSHIFT | KMOD_CAPS), '!'},
      {"Shift+Caps Lock+= types '+'", key_press_events(SDLK_EQUALS, KMOD_LSHIFT | KMOD_CAPS), '+'},
      {"Ctrl+a, which types no text", key_press_events(SDLK_a, KMOD_LCTRL), 'a'},
      {"Ctrl+Shift+a", key_press_events(SDLK_a, KMOD_LCTRL | KMOD_LSHIFT), 'A'},
      // Ctrl leaves the letter as Caps Lock makes it.
      {"Ctrl+Caps Lock+a", key_press_events(SDLK_a, KMOD_LCTRL | KMOD_CAPS), 'A'},
      {"Alt+z with the text some systems send", with_text(SDLK_z, KMOD_LALT, "z"), 'z'},
      {"Shift+= types '+'", key_press_events(SDLK_EQUALS, KMOD_LSHIFT), '+'},
      {"= types '='", key_press_events(SDLK_EQUALS), '='},
      {"keypad +", key_press_events(SDLK_KP_PLUS), '+'},
      {"keypad -", key_press_events(SDLK_KP_MINUS), '-'},
      {"keypad 7 with Num Lock on", key_press_events(SDLK_KP_7), '7'},
      {"keypad 7 with Num Lock off types nothing", {key_event(SDLK_KP_7)}, 0},
      {"a key of its own for '+' (Nordic, German)", with_text(SDLK_PLUS, 0, "+"), '+'},
      {"AltGr+q types '@' (German)", with_text(SDLK_q, KMOD_RALT | KMOD_LCTRL, "@"), '@'},
      {"Shift+& types '1' (French)", with_text(SDLK_AMPERSAND, KMOD_LSHIFT, "1"), '1'},
      {"Shift+1 types '!'", key_press_events(SDLK_1, KMOD_LSHIFT), '!'},
      // Only a..z change case; the signs above 'z' stay as typed.
      {"Shift+[ types '{'", key_press_events(SDLK_LEFTBRACKET, KMOD_LSHIFT), '{'},
      {"Shift+\\ types '|'", key_press_events(SDLK_BACKSLASH, KMOD_LSHIFT), '|'},
      {"Shift+] types '}'", key_press_events(SDLK_RIGHTBRACKET, KMOD_LSHIFT), '}'},
      {"Shift+` types '~'", key_press_events(SDLK_BACKQUOTE, KMOD_RSHIFT), '~'},
      {"space", key_press_events(SDLK_SPACE), ' '},
      {"a letter with a mark has no code", with_text(SDLK_2, 0, "\xC3\xA9"), 0},
      {"the last character of a text decides", {text_event("xy")}, 'y'},
      {"a text without its press (an input method)", {text_event("k")}, 'k'},
      {"a printable key without its text", {key_event(SDLK_b)}, 0},
      {"Return", key_press_events(SDLK_RETURN), 13},
      {"keypad Enter", key_press_events(SDLK_KP_ENTER), 13},
      {"Escape", key_press_events(SDLK_ESCAPE), 27},
      {"Backspace", key_press_events(SDLK_BACKSPACE), 8},
      {"Tab", key_press_events(SDLK_TAB), 9},
      {"Delete", key_press_events(SDLK_DELETE), 127},
      {"Left arrow", key_press_events(SDLK_LEFT), 0},
      {"F1", key_press_events(SDLK_F1), 0},
  };
  // A fresh Harness for each case, so no event of one case stays queued for the next; all events
  // come at tick 0 and one pump_events drains them.
  for (const Case& c : cases) {
    Harness h;
    for (const SDL_Event& e : c.events) h.events.at(0, e);
    EXPECT_EQ(pump_events(), c.code) << c.what;
  }
}

TEST(PumpEvents, TheLastPressOfTheDrainDecidesAndRepeatsAreIgnored) {
  Harness h;
  h.events.key_at(0, SDLK_a);
  h.events.key_at(0, SDLK_LEFT);
  // 'a' then Left arrow in one drain gives 0, since the last press decides and Left has no code.
  EXPECT_EQ(pump_events(), 0);
  h.events.key_at(0, SDLK_b);
  h.events.at(0, key_event(SDLK_c, 0, 1));  // a repeat of a held key, and its text
  h.events.at(0, testing_support::text_event("c"));
  // The repeat of c and its text are dropped, so b, the last real press, is returned.
  EXPECT_EQ(pump_events(), 'b');
}

// A key is one key code, also when its text comes a frame after the press.
TEST(PumpEvents, APressAndItsTextAreOneKey) {
  Harness h;
  h.events.at(0, key_event(SDLK_EQUALS, KMOD_LSHIFT));
  // The press alone gives nothing yet; its text in the next drain completes the key, and a third
  // drain has none left.
  EXPECT_EQ(pump_events(), 0);
  h.events.at(0, testing_support::text_event("+"));
  EXPECT_EQ(pump_events(), '+');
  EXPECT_EQ(pump_events(), 0);
  // A repeat's text that comes late is still dropped; the next press counts.
  h.events.at(0, key_event(SDLK_EQUALS, KMOD_LSHIFT, 1));
  EXPECT_EQ(pump_events(), 0);
  h.events.at(0, testing_support::text_event("+"));
  EXPECT_EQ(pump_events(), 0);
  h.events.key_at(0, SDLK_KP_MINUS);
  EXPECT_EQ(pump_events(), '-');
}

TEST(PumpEvents, WindowKeysToggleAndGiveNoKey) {
  Harness h;
  fullscreen_on = 0;
  aspect_correct = 1;
  h.events.key_at(0, SDLK_x);
  // Alt+Return toggles fullscreen and is not a key, so x, the press before it, is returned.
  h.events.at(0, key_event(SDLK_RETURN, KMOD_RALT));
  EXPECT_EQ(pump_events(), 'x');
  EXPECT_EQ(fullscreen_on, 1);
  h.events.at(0, key_event(SDLK_KP_ENTER, KMOD_LALT));
  h.events.at(0, key_event(SDLK_F12));
  // Alt with keypad Enter toggles fullscreen back and F12 toggles aspect correction; neither gives
  // a key.
  EXPECT_EQ(pump_events(), 0);
  EXPECT_EQ(fullscreen_on, 0);
  EXPECT_EQ(aspect_correct, 0);
  h.events.at(0, key_event(SDLK_F11));
  h.events.at(0, key_event(SDLK_F12));
  // F11 toggles fullscreen as well.
  pump_events();
  EXPECT_EQ(fullscreen_on, 1);
  EXPECT_EQ(aspect_correct, 1);
  // Resets fullscreen_on so later tests start windowed.
  fullscreen_on = 0;
}

TEST(PumpEvents, CloseStopsTheDrainAndLeavesLaterEventsQueued) {
  Harness h;
  h.events.close_at(0);
  h.events.key_at(0, SDLK_k);
  // The close returns -1 at once and leaves the key queued, so the next drain returns it.
  EXPECT_EQ(pump_events(), -1);
  EXPECT_EQ(pump_events(), 'k');
}

TEST(PumpEvents, MouseIsScaledForAspectCorrection) {
  struct Case {
    uint8_t aspect;
    int y;
    int32_t mouse_y;
  } cases[] = {{1, 239, 199}, {1, 120, 100}, {1, 0, 0}, {0, 150, 150}, {0, 199, 199}};
  for (const Case& c : cases) {
    Harness h;
    aspect_correct = c.aspect;
    h.events.mouse_move_at(0, 17, c.y);
    pump_events();
    EXPECT_EQ(mouse_x, 17);
    EXPECT_EQ(mouse_y, c.mouse_y) << "aspect " << int(c.aspect) << " y " << c.y;
  }
  // Leaves aspect_correct at 1 for the tests that follow.
  aspect_correct = 1;
}

TEST(PumpEvents, ButtonsFollowPressAndRelease) {
  Harness h;
  aspect_correct = 0;
  h.events.mouse_button_at(0, SDL_BUTTON_RIGHT, true, 10, 20);
  h.events.mouse_button_at(0, SDL_BUTTON_LEFT, true, 30, 40);
  pump_events();
  // Left is bit 0 and right bit 1, so both pressed give 3; a press also moves the pointer to its
  // position.
  EXPECT_EQ(mouse_buttons, 3u);
  EXPECT_EQ(mouse_x, 30);
  EXPECT_EQ(mouse_y, 40);
  h.events.mouse_button_at(0, SDL_BUTTON_LEFT, false, 99, 99);
  pump_events();
  EXPECT_EQ(mouse_buttons, 2u);
  EXPECT_EQ(mouse_x, 30);  // a release does not move the pointer
  h.events.mouse_button_at(0, SDL_BUTTON_MIDDLE, true, 1, 1);
  h.events.mouse_button_at(0, SDL_BUTTON_RIGHT, false, 1, 1);
  pump_events();
  // After the middle press and the right release the mask is 1, the value the left button alone
  // gives.
  EXPECT_EQ(mouse_buttons, 1u);
  aspect_correct = 1;
}

TEST(ReadDirectionKeys, HeldKeysByPosition) {
  struct Case {
    std::vector<SDL_Scancode> held;
    // Mask bits: right 1, left 2, down 4, up 8; arrows, WASD and the keypad set the same bits, a
    // keypad diagonal sets two, and opposite keys can both be set.
    uint8_t mask;
  } cases[] = {
      {{}, 0},
      {{SDL_SCANCODE_RIGHT}, 1},
      {{SDL_SCANCODE_KP_4}, 2},
      {{SDL_SCANCODE_S}, 4},
      {{SDL_SCANCODE_W}, 8},
      {{SDL_SCANCODE_D, SDL_SCANCODE_A}, 3},
      {{SDL_SCANCODE_KP_7, SDL_SCANCODE_RIGHT}, 11},
      {{SDL_SCANCODE_KP_9}, 9},
      {{SDL_SCANCODE_KP_1}, 6},
      {{SDL_SCANCODE_KP_3}, 5},
      {{SDL_SCANCODE_UP, SDL_SCANCODE_KP_2}, 12},
  };
  for (const Case& c : cases) {
    Harness h;
    for (SDL_Scancode code : c.held) h.events.hold_key(code, true);
    EXPECT_EQ(read_direction_keys(), c.mask) << c.held.size() << " keys";
  }
}

// A cursor frame with a hot spot at (1, 1); colour 3 transparent.
void fill_screen_pattern() {
  // 251 does not divide the 320-byte row, so the pattern shifts from row to row and a cursor pixel
  // left behind or put in the wrong place shows in a comparison.
  for (size_t i = 0; i < kPageSize; ++i) vga_screen[i] = static_cast<uint8_t>(i % 251);
}

// Runs present_with_cursor and returns vga_screen as it was during the frame.
std::vector<uint8_t> screen_during_present(Harness& h, int32_t* result = nullptr) {
  std::vector<uint8_t> during;
  // Schedules a snapshot at the current tick, so it runs inside the frame while the cursor is on
  // the screen.
  h.events.at(current_tick(), [&during] { during.assign(vga_screen, vga_screen + kPageSize); });
  int32_t r = present_with_cursor();
  if (result) *result = r;
  return during;
}

// One frame with the cursor over a patterned screen: the screen before and
// during the frame; the frame must leave the screen as it was.
struct CursorFrame {
  std::vector<uint8_t> before, during;
};
CursorFrame present_over_pattern(Harness& h, int32_t pointer_x, int32_t pointer_y) {
  fill_screen_pattern();
  CursorFrame f;
  f.before.assign(vga_screen, vga_screen + kPageSize);
  mouse_x = pointer_x;
  mouse_y = pointer_y;
  f.during = screen_during_present(h);
  EXPECT_EQ(f.during.size(), kPageSize);
  // The cursor is drawn only for the frame: afterwards every byte must match the screen from
  // before it.
  EXPECT_EQ(std::memcmp(vga_screen, f.before.data(), kPageSize), 0) << "cursor left on the screen";
  return f;
}

TEST(PresentWithCursor, ClampsThePointer) {
  struct Case {
    uint8_t clamp_x, clamp_y;
    int32_t mx, my, cx, cy;
  } cases[] = {
      {1, 0, 318, 199, 311, 199}, {0, 0, 318, 199, 318, 199}, {0, 1, -4, 190, 0, 185},
      {0, 0, 400, -1, 319, 0},    {1, 1, 5, 5, 5, 5},
  };
  // Without the flags the pointer is only kept on the screen, 0..319 by 0..199; with them it is
  // pulled in further, 318 to 311 and 190 to 185 in these cases.
  for (const Case& c : cases) {
    Harness h;
    cursor_clamp_x = c.clamp_x;
    cursor_clamp_y = c.clamp_y;
    mouse_x = c.mx;
    mouse_y = c.my;
    present_with_cursor();
    EXPECT_EQ(cursor_x, c.cx) << c.mx;
    EXPECT_EQ(cursor_y, c.cy) << c.my;
  }
}

TEST(PresentWithCursor, DrawsTheCursorForTheFrameOnlyThroughItsColourSet) {
  Harness h;
  CursorFixture cursor(4, 2, 0x13);  // columns: colour 1, transparent 3, 1, 3
  CursorFrame f = present_over_pattern(h, 50, 60);
  // The hot spot at (1, 1) puts the frame's top-left at (49, 59); the loop also checks a one-pixel
  // margin around it, and colour 1 lands as 0xA1 while colour 3 leaves the screen as it was.
  for (int y = 58; y <= 61; ++y)
    for (int x = 48; x <= 53; ++x) {
      bool ink = y >= 59 && y <= 60 && (x == 49 || x == 51);
      size_t i = static_cast<size_t>(y) * kScreenWidth + x;
      EXPECT_EQ(f.during[i], ink ? 0xA1 : f.before[i]) << x << "," << y;
    }
  // The saved part of the screen is released once the frame is done.
  EXPECT_EQ(cursor_save.width, 0);
}

TEST(PresentWithCursor, KeepsToTheRowClipAndTheScreenEdges) {
  Harness h;
  CursorFixture cursor(8, 8);
  // With top_panel_clip set, rows 58..60 keep the screen and the cursor shows from row 61.
  top_panel_clip = 1;
  CursorFrame f = present_over_pattern(h, 316, 59);  // hot spot (1, 1): columns 315..322, rows 58..65
  for (int y = 58; y <= 65; ++y)
    for (int x = 315; x < kScreenWidth; ++x) {
      size_t i = static_cast<size_t>(y) * kScreenWidth + x;
      EXPECT_EQ(f.during[i], y >= 61 ? 0xA2 - (x % 2) : f.before[i]) << x << "," << y;
    }
}

TEST(PresentWithCursor, ALargeFrameIsDrawnOnlyWithinTheSavedPart) {
  Harness h;
  CursorFixture cursor(40, 36);
  CursorFrame f = present_over_pattern(h, 101, 101);  // top-left (100, 100)
  int changed_outside = 0, drawn_inside = 0;
  for (int y = 100; y < 140; ++y)
    for (int x = 100; x < 145; ++x) {
      size_t i = static_cast<size_t>(y) * kScreenWidth + x;
      // Only the first 32 columns and rows of the 40 by 36 frame are drawn; the rest stays
      // untouched.
      bool inside = x < 132 && y < 132;
      if (f.during[i] != f.before[i]) (inside ? drawn_inside : changed_outside)++;
    }
  EXPECT_EQ(changed_outside, 0);
  EXPECT_GT(drawn_inside, 500);
}

TEST(PresentWithCursor, ButtonsAreThoseOfTheStartOfTheCall) {
  Harness h;
  h.events.mouse_button_at(0, SDL_BUTTON_LEFT, true, 10, 10);
  uint32_t buttons = 99;
  present_with_cursor(&buttons);
  // The press is delivered during this call, after its buttons were taken.
  EXPECT_EQ(buttons, 0u);  // pressed during this frame
  present_with_cursor(&buttons);
  EXPECT_EQ(buttons, 1u);
}

TEST(PresentWithCursor, ReturnsEscapeFromTheFrameOfTheCloseOn) {
  Harness h;
  h.events.key_at(1, SDLK_m);
  h.events.close_at(2);
  h.events.key_at(3, SDLK_n);
  // The key at tick 1 comes only with the second call; once the close at tick 2 is seen every call
  // returns Escape instead of the key at tick 3.
  EXPECT_EQ(present_with_cursor(), 0);
  EXPECT_EQ(present_with_cursor(), 'm');
  for (int i = 0; i < 3; ++i) EXPECT_EQ(present_with_cursor(), 27) << i;
  EXPECT_EQ(quit_requested, 1);
}

// The window keys against a real (dummy) window and renderer.
TEST(PumpEventsWithWindow, F12SetsTheRenderersLogicalSize) {
  ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_VIDEO), 0) << SDL_GetError();
  // The globals are set so pump_events acts on this window and renderer.
  sdl_window = SDL_CreateWindow("test", 0, 0, 320, 240, 0);
  ASSERT_NE(sdl_window, nullptr) << SDL_GetError();
  sdl_renderer = SDL_CreateRenderer(sdl_window, -1, SDL_RENDERER_SOFTWARE);
  ASSERT_NE(sdl_renderer, nullptr) << SDL_GetError();
  SDL_RenderSetLogicalSize(sdl_renderer, 320, 240);
  {
    Harness h;
    aspect_correct = 1;
    h.events.key_at(0, SDLK_F12);
    pump_events();
    int w = 0, hgt = 0;
    SDL_RenderGetLogicalSize(sdl_renderer, &w, &hgt);
    EXPECT_EQ(aspect_correct, 0);
    EXPECT_EQ(w, 320);
    // F12 switches the logical size between 320x240 with aspect correction and 320x200 without.
    EXPECT_EQ(hgt, 200);
    h.events.key_at(0, SDLK_F12);
    pump_events();
    SDL_RenderGetLogicalSize(sdl_renderer, &w, &hgt);
    EXPECT_EQ(hgt, 240);
  }
  SDL_DestroyRenderer(sdl_renderer);
  SDL_DestroyWindow(sdl_window);
  // Cleared so no later test uses the destroyed window.
  sdl_renderer = nullptr;
  sdl_window = nullptr;
  SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

}  // namespace
