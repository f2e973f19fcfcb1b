/*
 * Runs the program on argv's strings, reading the environment through getenv.
 */
#include <cstdlib>
#include <string>
#include <vector>

#include "game/startup.h"

int main(int argc, char** argv) {
  std::vector<std::string> args(argv, argv + argc);
  return run_program(args, [](const char* name) { return std::getenv(name); });
}
