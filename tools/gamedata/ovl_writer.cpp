#include "gamedata/ovl_writer.h"

#include <algorithm>

#include "gamedata/archive_writer.h"

namespace gamedata {

Bytes ovl_file_bytes(const Bytes& image, size_t image_bytes) {
  Bytes file(kOvlImageOffset);
  // The code part of the file is never read; fill it with a recognisable pattern.
  for (size_t i = 0; i < file.size(); ++i) file[i] = static_cast<uint8_t>(0x90 ^ (i & 0x0F));
  size_t n = std::min(image_bytes, image.size());
  file.insert(file.end(), image.begin(), image.begin() + static_cast<long>(n));
  return file;
}

void write_ovl(const std::string& directory, const Bytes& image, size_t image_bytes) {
  write_file(directory + "/OVL0.OVL", ovl_file_bytes(image, image_bytes));
}

}  // namespace gamedata
