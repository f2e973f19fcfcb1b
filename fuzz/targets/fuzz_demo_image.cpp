/*
 * Restores the demo image and the engine's screen state before each fuzz input, and writes
 * input-chosen byte patches into the image.
 */
#include "fuzz_demo_image.h"

#include <cstring>

#include "engine/display.h"
#include "engine/ds_image.h"
#include "engine/fonts.h"
#include "engine/input.h"
#include "engine/message_box.h"
#include "fuzz_input.h"
#include "gamedata/demo_directory.h"

void load_demo_image() {
  static const Bytes demo = gamedata::demo_image().image();
  std::memcpy(ds_image, demo.data(), kImageSize);
}

void patch_image(FuzzInput& in, int most) {
  // The count is taken modulo most + 1, so most = 7 gives 0 to 7 patches; the loop also stops once
  // fewer than 3 bytes (offset plus length) remain.
  for (int n = in.u8() % (most + 1); n > 0 && in.remaining() >= 3; --n) {
    const uint16_t at = in.u16();
    const Bytes patch = in.take(in.u8() % 32);
    ds_write(at, patch.data(), patch.size());
  }
}

void reset_screen_state() {
  select_font(kDefaultFont);
  ds_set_u16(kPromptTextPtr, kPromptText);
  draw_target = vga_screen;
  quit_requested = 0;
  mouse_buttons = 0;
}
