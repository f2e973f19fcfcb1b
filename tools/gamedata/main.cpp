// orvanta-gamedata DIR [--eve-of-triumph]: writes the demo game directory into
// DIR; with the option also a saved game one end of turn short of victory.
#include <cstdio>
#include <exception>
#include <filesystem>
#include <string_view>

#include "gamedata/demo/ending.h"
#include "gamedata/demo_directory.h"

int main(int argc, char** argv) {
  const bool eve_of_triumph = argc == 3 && std::string_view(argv[2]) == "--eve-of-triumph";
  if (argc != 2 && !eve_of_triumph) {
    std::fprintf(stderr, "usage: orvanta-gamedata DIR [--eve-of-triumph]\n");
    return 2;
  }
  try {
    std::filesystem::create_directories(argv[1]);
    gamedata::write_demo_directory(argv[1]);
    if (eve_of_triumph) gamedata::write_eve_of_triumph_save(argv[1]);
  } catch (const std::exception& e) {
    std::fprintf(stderr, "orvanta-gamedata: %s\n", e.what());
    return 1;
  }
  return 0;
}
