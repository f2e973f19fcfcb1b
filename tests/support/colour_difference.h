// How far apart two colours look: the CIEDE2000 difference of their CIELAB
// values, for palette entries as the window shows them (the 6-bit palette
// widened to 8 bits, read as sRGB under D65).
#pragma once
#include <cstdint>

namespace testing_support {

struct Lab {
  double l, a, b;
};

// An 8-bit sRGB colour in CIELAB (D65 white).
Lab lab_of_srgb(uint8_t red, uint8_t green, uint8_t blue);
// The CIEDE2000 difference, with the parametric factors at 1.
double ciede2000(const Lab& x, const Lab& y);
// The difference between two entries of vga_palette.
double palette_difference(uint8_t a, uint8_t b);

}  // namespace testing_support
