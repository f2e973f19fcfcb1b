// A sprite frame over pixel bytes a test owns, for tests of the drawing rule.
#pragma once
#include <cstdint>
#include <vector>

#include "engine/ds_image.h"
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

// Installs a cursor (frame 0 of init_sprites) of the given size: hot spot
// (1, 1), colour set 2 (remapped to 0xA0 + colour), transparent colour 3.
struct CursorFixture {
  std::vector<uint8_t> pixels;
  explicit CursorFixture(int width, int height, uint8_t fill = 0x12) {
    int stride = (width + 1) / 2;
    pixels.assign(static_cast<size_t>(stride) * height, fill);
    SpriteFrame f = frame_over(pixels, width, stride, height, 3);
    f.hot_x = 1;
    f.hot_y = 1;
    f.colour_set = 2;
    free_sprite_bank(init_sprites);
    init_sprites.frames.push_back(f);
    for (int c = 0; c < 16; ++c) ds_set_u8(static_cast<uint16_t>(kColourRemap + 32 + c), static_cast<uint8_t>(0xA0 + c));
  }
  ~CursorFixture() { free_sprite_bank(init_sprites); }
};

}  // namespace testing_support
