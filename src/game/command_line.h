// The command line and the seed's text.
#pragma once
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

constexpr const char* kUsage =
    "usage: orvanta GAME_DIR [--skip-intro] [--load N] [--scale N] [--fullscreen] [--no-aspect]";

struct StartupOptions {
  bool show_version = false;
  bool game_dir_given = false;
  std::string game_dir;
  bool skip_intro = false;
  int32_t load_slot = -1;
  int32_t scale = 3;
  bool fullscreen = false;
  bool aspect_correction = true;
};

StartupOptions parse_command_line(const std::vector<std::string>& args);

// Leading blanks, an optional sign, decimal digits; taken modulo 2^32 as signed.
int32_t parse_option_number(std::string_view text);
// The seed in the manner of strtoul with base 0, wrapping modulo 2^64.
uint64_t parse_seed(std::string_view text);
