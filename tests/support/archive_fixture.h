// Opens an archive written by the generator, for tests of the readers.
#pragma once
#include <string>

#include "engine/archive.h"
#include "gamedata/archive_writer.h"

namespace testing_support {

// Writes `builder` as `base`.DIR/.DAT into a fresh directory named after
// `test_name`, makes it the game directory and opens the archive.
bool open_built_archive(Archive& archive, const gamedata::ArchiveBuilder& builder, const std::string& test_name,
                        const std::string& base = "TEST");

}  // namespace testing_support
