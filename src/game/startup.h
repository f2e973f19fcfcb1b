// The process entry: command line, environment, game directory, the image,
// SDL start-up, the run and the shutdown.
#pragma once
#include <functional>
#include <string>
#include <vector>

#include "game/command_line.h"
#include "game/game_directory.h"

constexpr const char* kVersionLine = "Orvanta 0.1.0";
constexpr const char* kWindowTitle = "Orvanta 0.1.0";
constexpr const char* kErrorBoxTitle = "Ardevon";

// Reads a variable of the environment; nullptr when it is not set.
using Environment = std::function<const char*(const char* name)>;

// To standard error and into the error box; the caller then returns 1.
void report_fatal_error(const std::string& message);

// The whole run; returns the exit code and never calls exit.
int run_program(const std::vector<std::string>& args, const Environment& env);
