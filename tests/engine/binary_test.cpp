// Black-box runs of the built program.
#include <gtest/gtest.h>

#include <filesystem>

#include "engine/game_files.h"
#include "gamedata/demo_directory.h"
#include "support/harness.h"

using testing_support::make_temp_dir;
using testing_support::run_process;

namespace {

// Dummy SDL drivers let the program start without a window or an audio device.
const std::vector<std::string> kHeadless = {"SDL_VIDEODRIVER=dummy", "SDL_AUDIODRIVER=dummy"};

// Fatal messages about missing game data are followed by a blank line and this text.
const std::string kUsage =
    "usage: orvanta GAME_DIR [--skip-intro] [--load N] [--scale N] [--fullscreen] [--no-aspect]";

TEST(Binary, VersionEndsAtOnce) {
  // --version ends the run with exit code 0 wherever it stands, even beside an unknown option or a
  // folder that does not exist.
  for (auto args : {std::vector<std::string>{ORVANTA_BINARY, "--version"},
                    std::vector<std::string>{ORVANTA_BINARY, "--version", "--bogus"},
                    std::vector<std::string>{ORVANTA_BINARY, "/no/such/dir", "--version"}}) {
    auto r = run_process(args, kHeadless);
    EXPECT_EQ(r.exit_code, 0);
    EXPECT_EQ(r.out, "Orvanta 0.1.0\n");
    EXPECT_EQ(r.err, "");
  }
}

TEST(Binary, FatalMessagesAndExitCodes) {
  std::string empty = make_temp_dir("binary_empty");
  // With no folder before it, "--load" is taken as the game folder, which is why the message names
  // it.
  auto r = run_process({ORVANTA_BINARY, "--load"}, kHeadless, empty);
  EXPECT_EQ(r.exit_code, 1);
  EXPECT_EQ(r.err, "Cannot find the game data (OVL0.OVL) in --load.\n\n" + kUsage + "\n");

  // No directory given and none found around the program or here.
  r = run_process({ORVANTA_BINARY}, kHeadless, empty);
  EXPECT_EQ(r.exit_code, 1);
  EXPECT_EQ(r.err, "Cannot find the game data (OVL0.OVL) in this folder or the folders above the program.\n\n" +
                       kUsage + "\n");

  std::string dir = make_temp_dir("binary_no_zelk");
  gamedata::write_demo_directory(dir);
  // Removing only ZELK.DIR makes startup fail on that archive, exiting with 1 and the reader's own
  // report line.
  std::filesystem::remove(dir + "/ZELK.DIR");
  r = run_process({ORVANTA_BINARY, dir}, kHeadless);
  EXPECT_EQ(r.exit_code, 1);
  EXPECT_EQ(r.err, "cannot open ZELK.DIR/DAT in " + dir + "\n");

  std::string bad_video = make_temp_dir("binary_bad_video");
  gamedata::write_demo_directory(bad_video);
  // An unknown video driver makes SDL_Init fail; only the prefix is checked, because SDL's own
  // reason follows it.
  r = run_process({ORVANTA_BINARY, bad_video}, {"SDL_VIDEODRIVER=no-such-driver", "SDL_AUDIODRIVER=dummy"});
  EXPECT_EQ(r.exit_code, 1);
  EXPECT_NE(r.err.find("SDL_Init failed: "), std::string::npos) << r.err;
}

// The ending-only run waits for the player; it is run in this process, under
// the harness, in startup_test.cpp.

}  // namespace
