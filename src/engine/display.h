// The display: 320 x 200 palette pages shown in the window through SDL.
#pragma once
#include <cstddef>
#include <cstdint>

constexpr int kScreenWidth = 320;
constexpr int kScreenHeight = 200;
constexpr size_t kPageSize = kScreenWidth * kScreenHeight;

using Page = uint8_t[kPageSize];

extern uint8_t vga_palette[256][3];  // 6-bit red, green, blue
extern Page vga_screen;              // the page that is shown
extern Page back_buffer;             // saved backgrounds, screens being composed
extern uint8_t* draw_target;         // the page drawing writes into
extern uint8_t top_panel_clip;       // 1: rows 0..60 are protected
extern int16_t clip_bottom;          // last row drawing may write

// Drawing into vga_screen with no row clip: the state every screen starts from.
void reset_display_state();

// First row drawing may write under the row clip.
inline int clip_top() { return top_panel_clip ? 61 : 0; }

extern uint8_t aspect_correct;
extern uint8_t fullscreen_on;
extern int window_scale;

// Tick stamps shared by the modules' animation loops.
extern uint32_t frame_tick;
extern uint32_t wait_tick;
extern uint32_t delay_start_tick;

// Palette cycling: five colours of three u16 words each (red, green, blue in
// the low 6 bits) and five u16 words whose low byte is a palette index.
constexpr uint16_t kCycleColours = 0x6ABA;
constexpr uint16_t kCycleIndices = 0x6AD8;
extern uint32_t cycle_last_tick;  // tick of the last cycling step
extern uint8_t cycle_step;        // 0..4

// True when a drawing primitive may write row y of draw_target.
inline bool row_in_clip(int y) { return y >= clip_top() && y <= clip_bottom; }

// Fills vga_palette from a "cmap.bin" member: min(256, size / 3) entries, the
// rest black.
void set_palette_from_cmap(const uint8_t* data, size_t size);

// The 8-bit ARGB value the window shows for a palette entry.
uint32_t palette_argb(const uint8_t rgb[3]);

// Converts vga_screen through vga_palette into 200 rows of 320 ARGB values,
// row y starting at pixels + y * pitch (bytes).
void convert_screen_to_argb(uint8_t* pixels, int pitch);

// Shows vga_screen, handles the window events and waits for the next tick.
// Returns the key typed, or 1 in the frame in which the window was closed.
int32_t present_frame();

// One palette-cycling step when at least 5 ticks have passed since the last,
// then present_frame; returns what present_frame returns.
int32_t present_frame_cycling();
