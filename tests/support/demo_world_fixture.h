// The demo world installed as start-up leaves it: the demo directory written
// and chosen as the game directory, its image in ds_image, its palette, the
// start-up bank with the map icons and the default font; the map picture is
// not yet loaded.
#pragma once
#include <string>

namespace testing_support {

// Returns the demo directory.
std::string install_demo_world(const std::string& name);
// Releases the start-up bank.
void release_demo_world();

// The banks the province screens draw besides "INIT": the mood faces
// ("INIT2") and the picture panel ("MMENU"); and their release.
void load_panel_banks();
void release_panel_banks();

}  // namespace testing_support
