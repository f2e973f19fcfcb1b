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

// The rectangle grown by `by` on every side (each side stored as i16).
inline Rect grown(Rect r, int by) {
  return {static_cast<int16_t>(r.x0 - by), static_cast<int16_t>(r.y0 - by), static_cast<int16_t>(r.x1 + by),
          static_cast<int16_t>(r.y1 + by)};
}
