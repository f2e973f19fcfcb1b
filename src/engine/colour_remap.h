// The colour sets of the image: 16 palette indices per set, through which every
// 4-bit picture, sprite and text is drawn.
#pragma once
#include <cstdint>

#include "engine/ds_image.h"

constexpr uint16_t kColourRemap = 0x60C0;

// The palette index of 4-bit colour c in colour set s.
inline uint8_t colour_remap(unsigned set, unsigned colour) {
  return ds_u8(static_cast<uint16_t>(kColourRemap + set * 16 + colour));
}
