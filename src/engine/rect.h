// A rectangle of screen coordinates, inclusive on every side.
#pragma once
#include <cstdint>

struct Rect {
  int16_t x0 = 0;
  int16_t y0 = 0;
  int16_t x1 = 0;
  int16_t y1 = 0;
  bool operator==(const Rect&) const = default;
};
