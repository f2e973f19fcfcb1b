// Keyboard, mouse and the window's close.
#pragma once
#include <cstdint>

extern int32_t mouse_x, mouse_y;  // page coordinates of the pointer
extern uint32_t mouse_buttons;    // bit 0: a non-right button held; bit 1: right
extern uint8_t quit_requested;    // 1 once the window was closed; never cleared

// Drains the event queue: -1 at a window close (later events stay queued),
// else the key code of the last key press drained (0 when none).
int32_t pump_events();
