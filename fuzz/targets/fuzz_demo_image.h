// The demo world's image, the state most fuzz bodies start each input from.
#pragma once

// Copies the demo image (built once) into ds_image, so no input sees the
// patches of the ones before it.
void load_demo_image();
