/*
 * Converts colours to CIELAB and measures how different they look with CIEDE2000.
 * palette_difference widens each 6-bit palette entry to 8 bits, converts it with lab_of_srgb and
 * compares the two results with ciede2000. The small helpers at the top keep every angle in
 * degrees.
 */
#include "support/colour_difference.h"

#include <cmath>

#include "engine/display.h"

namespace testing_support {

namespace {

constexpr double kPi = 3.14159265358979323846;
double radians(double degrees) { return degrees * kPi / 180.0; }
double degrees(double radians) { return radians * 180.0 / kPi; }
double pow7(double v) { return std::pow(v, 7.0); }

// The hue angle in degrees, 0..360; 0 for a grey.
double hue_of(double a, double b) {
  // atan2(0, 0) gives no meaningful angle, so a grey gets hue 0; ciede2000 then ignores that hue
  // because its chroma product is zero.
  if (a == 0.0 && b == 0.0) return 0.0;
  const double h = degrees(std::atan2(b, a));
  // atan2 returns -180..180, so a negative angle is shifted: -90 becomes 270.
  return h < 0.0 ? h + 360.0 : h;
}

}  // namespace

Lab lab_of_srgb(uint8_t red, uint8_t green, uint8_t blue) {
  auto linear = [](uint8_t v8) {
    const double v = v8 / 255.0;
    // sRGB decoding: a linear segment at and below 0.04045, and the 2.4 power curve above it.
    return v <= 0.04045 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4);
  };
  const double r = linear(red), g = linear(green), b = linear(blue);
  // XYZ relative to the D65 white.
  const double x = (0.4124564 * r + 0.3575761 * g + 0.1804375 * b) / 0.95047;
  const double y = 0.2126729 * r + 0.7151522 * g + 0.0721750 * b;
  const double z = (0.0193339 * r + 0.1191920 * g + 0.9503041 * b) / 1.08883;
  // Cube root above the small threshold and a linear piece below it, so the curve keeps a finite
  // slope near black.
  auto f = [](double t) { return t > 216.0 / 24389.0 ? std::cbrt(t) : (24389.0 / 27.0 * t + 16.0) / 116.0; };
  return {116.0 * f(y) - 16.0, 500.0 * (f(x) - f(y)), 200.0 * (f(y) - f(z))};
}

double ciede2000(const Lab& x, const Lab& y) {
  const double c_mean = (std::hypot(x.a, x.b) + std::hypot(y.a, y.b)) / 2.0;
  // g stretches the a axis for colours of low chroma: at mean chroma 0 it is 0.5, and it falls
  // towards 0 as chroma grows well past 25.
  const double g = 0.5 * (1.0 - std::sqrt(pow7(c_mean) / (pow7(c_mean) + pow7(25.0))));
  const double a1 = (1.0 + g) * x.a, a2 = (1.0 + g) * y.a;
  const double c1 = std::hypot(a1, x.b), c2 = std::hypot(a2, y.b);
  const double h1 = hue_of(a1, x.b), h2 = hue_of(a2, y.b);

  const double dl = y.l - x.l, dc = c2 - c1;
  double dh = 0.0;
  // When either chroma is zero the hue difference stays 0, since a grey has no hue.
  if (c1 * c2 != 0.0) {
    dh = h2 - h1;
    // Takes the shorter way round the circle: h1 = 350 and h2 = 10 give -340, then +360 = 20.
    if (dh > 180.0) dh -= 360.0;
    else if (dh < -180.0) dh += 360.0;
  }
  const double d_hue = 2.0 * std::sqrt(c1 * c2) * std::sin(radians(dh / 2.0));

  const double l_mean = (x.l + y.l) / 2.0, c_mean2 = (c1 + c2) / 2.0;
  double h_mean = h1 + h2;
  if (c1 * c2 != 0.0) {
    // Mean hue across the 0/360 seam: 350 and 10 differ by 340 and sum to 360, which is not below
    // 360, so the mean is (360 - 360) / 2 = 0.
    if (std::fabs(h1 - h2) <= 180.0) h_mean = (h1 + h2) / 2.0;
    else h_mean = h1 + h2 < 360.0 ? (h1 + h2 + 360.0) / 2.0 : (h1 + h2 - 360.0) / 2.0;
  }
  const double t = 1.0 - 0.17 * std::cos(radians(h_mean - 30.0)) + 0.24 * std::cos(radians(2.0 * h_mean)) +
                   0.32 * std::cos(radians(3.0 * h_mean + 6.0)) - 0.20 * std::cos(radians(4.0 * h_mean - 63.0));
  // d_theta peaks at 30 when the mean hue is 275 and fades within about 25 degrees either side; rt
  // uses it to couple the chroma and hue differences.
  const double d_theta = 30.0 * std::exp(-std::pow((h_mean - 275.0) / 25.0, 2.0));
  const double rc = 2.0 * std::sqrt(pow7(c_mean2) / (pow7(c_mean2) + pow7(25.0)));
  const double sl = 1.0 + 0.015 * std::pow(l_mean - 50.0, 2.0) / std::sqrt(20.0 + std::pow(l_mean - 50.0, 2.0));
  const double sc = 1.0 + 0.045 * c_mean2, sh = 1.0 + 0.015 * c_mean2 * t;
  const double rt = -std::sin(radians(2.0 * d_theta)) * rc;
  const double tl = dl / sl, tc = dc / sc, th = d_hue / sh;
  // Weighted lightness, chroma and hue terms, plus the rotation cross term.
  return std::sqrt(tl * tl + tc * tc + th * th + rt * tc * th);
}

double palette_difference(uint8_t a, uint8_t b) {
  auto lab = [](uint8_t index) {
    auto widen = [index](int c) {
      // Masks to 6 bits and repeats the top two bits in the low bits: 63 widens to 255, and 32
      // widens to 128 | 2 = 130.
      const int v6 = vga_palette[index][c] & 63;
      return static_cast<uint8_t>((v6 << 2) | (v6 >> 4));
    };
    return lab_of_srgb(widen(0), widen(1), widen(2));
  };
  return ciede2000(lab(a), lab(b));
}

}  // namespace testing_support
