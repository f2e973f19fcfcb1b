// The demo game directory: everything the built modules read, deterministic.
#pragma once
#include <string>

#include "gamedata/image_builder.h"

namespace gamedata {

// The demo's data-segment image.
ImageBuilder demo_image();
// Writes the whole demo directory (which must exist).
void write_demo_directory(const std::string& directory);

}  // namespace gamedata
