// A sprite frame over pixel bytes a test owns, for tests of the drawing rule.
#pragma once
#include <cstdint>
#include <vector>

#include "engine/sprites.h"

namespace testing_support {

// Hot spot (0, 0), colour set 0; the frame points into `pixels`.
inline SpriteFrame frame_over(const std::vector<uint8_t>& pixels, int width, int stride, int height,
                              uint8_t transparent) {
  SpriteFrame f;
  f.pixels = pixels.data();
  f.pixel_bytes = pixels.size();
  f.width = static_cast<int16_t>(width);
  f.stride = static_cast<uint8_t>(stride);
  f.height = static_cast<uint8_t>(height);
  f.transparent = transparent;
  return f;
}

}  // namespace testing_support
