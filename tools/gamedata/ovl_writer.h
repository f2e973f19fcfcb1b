// Writes "OVL0.OVL": a file whose bytes from 0xB400 on are the data-segment image.
#pragma once
#include <string>

#include "engine/bytes.h"

namespace gamedata {

constexpr size_t kOvlImageOffset = 0xB400;

// The file bytes: a filler prefix of 0xB400 bytes, then the first
// `image_bytes` bytes of the image (the whole image by default).
Bytes ovl_file_bytes(const Bytes& image, size_t image_bytes = 0x10000);
void write_ovl(const std::string& directory, const Bytes& image, size_t image_bytes = 0x10000);

}  // namespace gamedata
