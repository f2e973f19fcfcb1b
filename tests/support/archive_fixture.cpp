/*
 * Builds a test archive on disk and opens it: the builder writes into a fresh directory, which
 * becomes the game directory before the archive is opened.
 */
#include "archive_fixture.h"

#include "engine/game_files.h"
#include "harness.h"

namespace testing_support {

bool open_built_archive(Archive& archive, const gamedata::ArchiveBuilder& builder, const std::string& test_name,
                        const std::string& base) {
  std::string dir = make_temp_dir(test_name);
  builder.write(dir, base);
  set_game_dir(dir);
  return open_archive(archive, base);
}

}  // namespace testing_support
