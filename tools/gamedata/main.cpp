// orvanta-gamedata DIR: writes the demo game directory into DIR.
#include <cstdio>
#include <exception>
#include <filesystem>

#include "gamedata/demo_directory.h"

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: orvanta-gamedata DIR\n");
    return 2;
  }
  try {
    std::filesystem::create_directories(argv[1]);
    gamedata::write_demo_directory(argv[1]);
  } catch (const std::exception& e) {
    std::fprintf(stderr, "orvanta-gamedata: %s\n", e.what());
    return 1;
  }
  return 0;
}
