// orvanta-fuzz-seeds DIR: writes the seed corpus of each fuzz target into
// DIR/<target>/seed.
#include <cstdio>
#include <exception>
#include <filesystem>

#include "gamedata/archive_writer.h"
#include "seed_corpus.h"

int main(int argc, char** argv) {
  // Anything but exactly one argument prints the usage and exits with 2.
  if (argc != 2) {
    std::fprintf(stderr, "usage: orvanta-fuzz-seeds DIR\n");
    return 2;
  }
  try {
    for (const auto& [name, bytes] : fuzz_seeds()) {
      // Each target's seed lands in DIR/<target>/seed, with directories made as needed.
      std::filesystem::path dir = std::filesystem::path(argv[1]) / name;
      std::filesystem::create_directories(dir);
      gamedata::write_file((dir / "seed").string(), bytes);
    }
  } catch (const std::exception& e) {
    std::fprintf(stderr, "orvanta-fuzz-seeds: %s\n", e.what());
    return 1;
  }
  return 0;
}
