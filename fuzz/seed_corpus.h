// Seed inputs for every fuzz target, made from the demo directory's own
// members and records in the layout each target reads.
#pragma once
#include <string>
#include <utility>
#include <vector>

#include "engine/bytes.h"

// (target name, seed) pairs.
std::vector<std::pair<std::string, Bytes>> fuzz_seeds();
