// The process entry: command line, environment, game directory, the image,
// SDL start-up, the run and the shutdown.
#pragma once
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/bytes.h"

constexpr const char* kVersionLine = "Orvanta 0.1.0";
constexpr const char* kWindowTitle = "Orvanta 0.1.0";
constexpr const char* kErrorBoxTitle = "Ardevon";

// Reads a variable of the environment; nullptr when it is not set.
using Environment = std::function<const char*(const char* name)>;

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

// True when directory + "/OVL0.OVL" opens for reading.
bool game_data_present(std::string_view directory);
// The probe: ".", the program's base path, then up to three directories above
// it. Empty when none holds the game data.
std::string find_game_directory();

// Copies "OVL0.OVL" bytes into ds_image; false when the file is too short.
constexpr size_t kOvlImageOffset = 0xB400;
constexpr size_t kOvlMinimumSize = 0xC400;
bool copy_image_from_ovl(const Bytes& file);

void write_stderr(const char* bytes, size_t length);
void report_fatal_error(const std::string& message);

int run_program(const std::vector<std::string>& args, const Environment& env);
