/*
 * Backs the 64 KB image and copies bytes in and out of it, each offset cast to 16 bits so a copy
 * past the end wraps to offset 0.
 */
#include "engine/ds_image.h"

#include <cstring>

uint8_t ds_image[kImageSize];

void ds_read(uint16_t off, uint8_t* out, size_t n) {
  for (size_t i = 0; i < n; ++i) out[i] = ds_image[static_cast<uint16_t>(off + i)];
}

void ds_write(uint16_t off, const uint8_t* in, size_t n) {
  for (size_t i = 0; i < n; ++i) ds_image[static_cast<uint16_t>(off + i)] = in[i];
}

std::string_view ds_text(uint16_t off) {
  const char* start = reinterpret_cast<const char*>(ds_image) + off;
  // The search stops at the end of the image, so a text with no NUL runs to the end rather than
  // wrapping.
  const void* nul = std::memchr(start, 0, kImageSize - off);
  size_t len = nul ? static_cast<size_t>(static_cast<const char*>(nul) - start) : kImageSize - off;
  return {start, len};
}
