#include "fuzz_demo_image.h"

#include <cstring>

#include "engine/ds_image.h"
#include "gamedata/demo_directory.h"

void load_demo_image() {
  static const Bytes demo = gamedata::demo_image().image();
  std::memcpy(ds_image, demo.data(), kImageSize);
}
