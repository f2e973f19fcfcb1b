/*
 * Holds the palette, the two pages, the draw target and row clip, and the SDL handles, and turns
 * vga_screen into a frame in the window. present_frame converts the page through the palette into
 * the texture, presents it, pumps events and then waits for the next tick, so each call takes up
 * one tick. present_frame_cycling first rewrites four palette entries from tables of the image.
 * reset_display_state restores the target and clip but leaves the palette and window alone.
 */
#include "engine/display.h"

#include <cstring>

#include "engine/clock.h"
#include "engine/ds_image.h"
#include "engine/input.h"
#include "engine/sdl_window.h"

uint8_t vga_palette[256][3];
Page vga_screen;
Page back_buffer;
uint8_t* draw_target = vga_screen;
uint8_t top_panel_clip = 0;
int16_t clip_bottom = 199;

SDL_Window* sdl_window = nullptr;
SDL_Renderer* sdl_renderer = nullptr;
SDL_Texture* sdl_texture = nullptr;
uint8_t aspect_correct = 1;
uint8_t fullscreen_on = 0;
int window_scale = 3;

void reset_display_state() {
  draw_target = vga_screen;
  top_panel_clip = 0;
  clip_bottom = 199;
}

uint32_t frame_tick = 0;
uint32_t wait_tick = 0;
uint32_t delay_start_tick = 0;

uint32_t cycle_last_tick = 0;
uint8_t cycle_step = 0;

void set_palette_from_cmap(const uint8_t* data, size_t size) {
  // Cleared first, so entries past the data stay black.
  std::memset(vga_palette, 0, sizeof vga_palette);
  size_t n = size / 3;
  if (n > 256) n = 256;
  for (size_t i = 0; i < n; ++i)
    for (int c = 0; c < 3; ++c) vga_palette[i][c] = data[i * 3 + c] & 0x3F;
}

uint32_t palette_argb(const uint8_t rgb[3]) {
  // A 6-bit value is widened by shifting left 2 and copying its top two bits into the low two: 63
  // gives 255, 32 gives 130, 0 gives 0.
  auto widen = [](uint8_t v) -> uint32_t { return static_cast<uint32_t>((v << 2) | (v >> 4)) & 0xFF; };
  return 0xFF000000u | (widen(rgb[0]) << 16) | (widen(rgb[1]) << 8) | widen(rgb[2]);
}

void convert_screen_to_argb(uint8_t* pixels, int pitch) {
  uint32_t table[256];
  for (int i = 0; i < 256; ++i) table[i] = palette_argb(vga_palette[i]);
  for (int y = 0; y < kScreenHeight; ++y) {
    // Rows are addressed by pitch, which may exceed 320 four-byte pixels.
    auto* row = reinterpret_cast<uint32_t*>(pixels + static_cast<ptrdiff_t>(y) * pitch);
    const uint8_t* src = vga_screen + y * kScreenWidth;
    for (int x = 0; x < kScreenWidth; ++x) row[x] = table[src[x]];
  }
}

// A texture that cannot be locked (or was never made) keeps the last frame.
static void upload_screen() {
  void* pixels = nullptr;
  int pitch = 0;
  if (!sdl_texture || SDL_LockTexture(sdl_texture, nullptr, &pixels, &pitch) != 0) return;
  convert_screen_to_argb(static_cast<uint8_t*>(pixels), pitch);
  SDL_UnlockTexture(sdl_texture);
}

int32_t present_frame() {
  upload_screen();
  if (sdl_renderer) {
    SDL_RenderClear(sdl_renderer);
    SDL_RenderCopy(sdl_renderer, sdl_texture, nullptr, nullptr);
    SDL_RenderPresent(sdl_renderer);
  }
  int32_t r = pump_events();
  // A negative result from pump_events is taken as a close: the quit flag is set and 1 is
  // returned.
  if (r < 0) {
    quit_requested = 1;
    r = 1;
  }
  // The wait comes after the frame is shown and lasts until the tick read now has passed.
  wait_for_tick_after(current_tick());
  return r;
}

int32_t present_frame_cycling() {
  uint32_t t = current_tick();
  // A step happens only when t is at least cycle_last_tick + 5.
  if (cycle_last_tick + 4u < t) {
    cycle_step = static_cast<uint8_t>(cycle_step >= 4 ? 0 : cycle_step + 1);
    // The step is taken modulo 4 here, so steps 4 and 0 show the same colours.
    for (int j = 0; j < 4; ++j) {
      // Entry j takes index word (step + j + 1) % 4 and colour j + 1; for step 2 and j 0 that is
      // the index word at kCycleIndices + 6 and the colour at kCycleColours + 6.
      uint16_t index_word = static_cast<uint16_t>(kCycleIndices + 2 * ((cycle_step + j + 1) % 4));
      uint8_t entry = static_cast<uint8_t>(ds_u16(index_word));
      uint16_t colour = static_cast<uint16_t>(kCycleColours + 6 * (j + 1));
      for (int c = 0; c < 3; ++c)
        vga_palette[entry][c] = static_cast<uint8_t>(ds_u16(static_cast<uint16_t>(colour + 2 * c)) & 0x3F);
    }
    cycle_last_tick = t;
  }
  return present_frame();
}
