// Keyboard, mouse and the window's close.
#pragma once
#include <cstdint>

extern int32_t mouse_x, mouse_y;  // page coordinates of the pointer
extern uint32_t mouse_buttons;    // bit 0: a non-right button held; bit 1: right
extern uint8_t quit_requested;    // 1 once the window was closed; never cleared

// Drains the event queue: -1 at a window close (later events stay queued),
// else the key code of the last key press drained (0 when none).
int32_t pump_events();

// The clamped pointer position the screens read; written by present_with_cursor.
extern int32_t cursor_x, cursor_y;
// 1: cursor_x stays in 0..311 (else 0..319), cursor_y in 0..185 (else 0..199).
extern uint8_t cursor_clamp_x, cursor_clamp_y;

// The pointer and the cursor in the middle of the page, no button, no clamp,
// the window open.
void reset_input_state();

// The pixels of vga_screen under the cursor while a frame is presented.
constexpr int kCursorSaveSize = 32;
struct CursorSave {
  uint8_t pixels[kCursorSaveSize][kCursorSaveSize];
  int x, y;           // top-left on the screen
  int width, height;  // 0 when nothing is saved
};
extern CursorSave cursor_save;

// Draws the game's cursor (frame 0 of init_sprites) into vga_screen, presents,
// and takes the cursor away again. Stores in `buttons` (when given) the
// mouse_buttons of the start of the call. Returns 27 once quit_requested is
// set, else the key present_frame returned.
int32_t present_with_cursor(uint32_t* buttons = nullptr);

// Presents with the cursor until a frame reports no button held; nothing once
// the window is closed. Modal boxes and menus wait so for a click's release.
void present_until_released();
// The wait of every modal panel: until the buttons are released, then until a
// key is typed or a button pressed, then until they are released again; a
// closed window ends it after one frame.
void wait_for_key_or_button();

// Direction bits of read_direction_keys.
constexpr uint8_t kDirRight = 1, kDirLeft = 2, kDirDown = 4, kDirUp = 8;
// The direction keys held now (arrows, keypad, W A S D by position).
uint8_t read_direction_keys();

// Moves the pointer to the middle of the page (160, 100) and the window's
// pointer with it, when there is a window.
void warp_pointer_to_middle();
