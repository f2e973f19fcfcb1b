// Builds phrase tables: u16 offsets, one per entry and one more, then the
// texts of the entries (not NUL-terminated).
#pragma once
#include <string>
#include <vector>

#include "engine/bytes.h"

namespace gamedata {

// A phrase entry holds one to three variants separated by '~'.
Bytes phrase_table(const std::vector<std::string>& entries);

}  // namespace gamedata
