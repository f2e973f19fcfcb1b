// Whole runs over a demo directory with one file replaced by a hostile one
// and a scripted close: each run ends with its message, or goes on without
// the file, and never waits on it.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/platform.h"
#include "game/game_directory.h"
#include "game/startup.h"
#include "gamedata/demo_directory.h"
#include "support/harness.h"
#include "support/hostile_files.h"

using testing_support::ends_in_time;
using testing_support::Hostile;
using testing_support::kHostileKinds;

namespace {

std::string test_dir() {
  return testing_support::make_temp_dir(::testing::UnitTest::GetInstance()->current_test_info()->name());
}

TEST(HostileDirectory, TheProbeOpensOnlyARegularImageFile) {
  const std::string dir = test_dir();
  const bool present[] = {false, false, false, true, true, true};  // in the order of kHostileKinds
  for (size_t k = 0; k < std::size(kHostileKinds); ++k) {
    std::string path = dir + "/OVL0.OVL";
    if (!put_hostile(path, kHostileKinds[k])) continue;
    bool result = !present[k];
    EXPECT_TRUE(ends_in_time(path, [&] { result = game_data_present(dir); })) << hostile_name(kHostileKinds[k]);
    EXPECT_EQ(result, present[k]) << hostile_name(kHostileKinds[k]);
  }
}

// A whole run starts SDL and the campaign before the close; the readers'
// own bound is in the engine's tests.
constexpr std::chrono::seconds kWholeRun{30};

TEST(HostileDirectory, StartUpEndsWithItsMessage) {
  const std::string dir = test_dir();
  const std::string no_image = "Cannot find the game data (OVL0.OVL) in ";
  const std::string no_zelk = "cannot open ZELK.DIR/DAT in ";
  struct Case {
    const char* file;
    Hostile kind;
    int exit_code;
    std::string box;  // followed by the directory; empty for none
  } cases[] = {
      {"OVL0.OVL", Hostile::Fifo, 1, no_image},
      {"OVL0.OVL", Hostile::SparseGigabyte, 0, ""},  // an image of zeros, read no further
      {"ZELK.DIR", Hostile::Fifo, 1, no_zelk},
      {"ZELK.DIR", Hostile::SparseGigabyte, 1, no_zelk},
      {"ZELK.DAT", Hostile::Fifo, 1, no_zelk},
      {"ZELK.DAT", Hostile::Directory, 1, no_zelk},
      {"MINIT.DAT", Hostile::Fifo, 0, ""},  // its banks stay empty
      {"3.KRB", Hostile::Fifo, 0, ""},      // "could not load 3.KRB" on standard error
      {"3.KRB", Hostile::SparseGigabyte, 0, ""},
  };
  for (const Case& c : cases) {
    std::string where = std::string(c.file) + " as " + hostile_name(c.kind);
    std::string run_dir = dir + "/" + std::to_string(&c - cases);
    std::filesystem::create_directories(run_dir);
    gamedata::write_demo_directory(run_dir);
    std::string path = run_dir + "/" + c.file;
    ASSERT_TRUE(put_hostile(path, c.kind)) << where;
    std::vector<std::string> boxes;
    set_error_box([&](const char*, const char* message, bool) { boxes.push_back(message); });
    int exit_code = -1;
    EXPECT_TRUE(ends_in_time(path, [&] {
      testing_support::Harness harness;
      harness.events.close_at(30);
      exit_code = run_program({"orvanta", run_dir, "--skip-intro", "--load", "3"},
                              [](const char*) -> const char* { return nullptr; });
    }, kWholeRun)) << where;
    set_error_box({});
    EXPECT_EQ(exit_code, c.exit_code) << where;
    if (c.box.empty()) {
      EXPECT_TRUE(boxes.empty()) << where;
    } else {
      ASSERT_EQ(boxes.size(), 1u) << where;
      EXPECT_EQ(boxes[0].substr(0, c.box.size() + run_dir.size()), c.box + run_dir) << where;
    }
  }
}

}  // namespace
