// The demo world's image, the state most fuzz bodies start each input from.
#pragma once

class FuzzInput;

// Copies the demo image (built once) into ds_image, so no input sees the
// patches of the ones before it.
void load_demo_image();
// Up to `most` patches from the input, each an offset, a length below 32 and
// its bytes, written anywhere into the image.
void patch_image(FuzzInput& in, int most);
// The engine's screen state as start-up leaves it: the default font, the
// message boxes' prompt, drawing into vga_screen, no close, no button held.
void reset_screen_state();
