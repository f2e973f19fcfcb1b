/*
 * Checks start-up from the command line through to whole runs: option and number parsing, the seed
 * reader and the random generator, copying the data image out of OVL0.OVL, the palette, and the
 * directories searched for game data. RunTest calls run_program in this process on a demo
 * directory. It uses a scripted event harness that closes the window at a set tick, an environment
 * served only from env_, and error boxes collected in boxes_. damaged_run rewrites the demo,
 * applies a damage built from damage_archive and the entry callbacks below, clears the data
 * reports and captures standard error, so each case compares exact report lines. Tests that damage
 * data call reset_data_reports again at their end.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstring>
#include <filesystem>
#include <functional>
#include <map>

#include "campaign/career_summary.h"
#include "engine/archive.h"
#include "engine/boxes.h"
#include "engine/diagnostics.h"
#include "engine/display.h"
#include "engine/sdl_window.h"
#include "engine/ds_image.h"
#include "engine/game_files.h"
#include "engine/input.h"
#include "engine/platform.h"
#include "engine/rect.h"
#include "engine/text.h"
#include "engine/random.h"
#include "game/startup.h"
#include "music/driver_image.h"
#include "music/music.h"
#include "gamedata/archive_writer.h"
#include "gamedata/demo_directory.h"
#include "gamedata/driver_builder.h"
#include "gamedata/ovl_writer.h"
#include "gamedata/palette.h"
#include "support/harness.h"

using testing_support::make_temp_dir;

namespace {

// A bare argument is the directory, and a later one replaces an earlier one. Options match
// case-sensitively, so "--help" and "--Skip-Intro" become directories. "--load" takes the next
// argument as its number even when it is an option, and "--load" as the last argument is a
// directory. Without options, scale is 3, aspect correction is on and the load slot is -1.
TEST(CommandLine, OptionsAndGameDirectory) {
  struct Case {
    std::vector<std::string> args;
    bool version;
    std::string dir;
    int32_t load, scale;
    bool skip, full, aspect;
  } cases[] = {
      {{"orvanta"}, false, "", -1, 3, false, false, true},
      {{"orvanta", "d", "--skip-intro", "--fullscreen", "--no-aspect"}, false, "d", -1, 3, true, true, false},
      {{"orvanta", "a", "b"}, false, "b", -1, 3, false, false, true},  // a later directory wins
      {{"orvanta", "--load", "007", "d"}, false, "d", 7, 3, false, false, true},
      {{"orvanta", "--load", "abc"}, false, "", 0, 3, false, false, true},
      {{"orvanta", "--load", "--version"}, false, "", 0, 3, false, false, true},  // the number eats it
      {{"orvanta", "--load"}, false, "--load", -1, 3, false, false, true},
      {{"orvanta", "--scale", "2"}, false, "", -1, 2, false, false, true},
      {{"orvanta", "--help"}, false, "--help", -1, 3, false, false, true},
      {{"orvanta", "d", "--version", "x"}, true, "d", -1, 3, false, false, true},
      {{"orvanta", "--Skip-Intro"}, false, "--Skip-Intro", -1, 3, false, false, true},
  };
  for (const Case& c : cases) {
    StartupOptions o = parse_command_line(c.args);
    std::string where = c.args.size() > 1 ? c.args[1] : "(none)";
    EXPECT_EQ(o.show_version, c.version) << where;
    // When --version is seen, only show_version is compared; the other fields are left unchecked
    // for that case.
    if (c.version) continue;
    EXPECT_EQ(o.game_dir, c.dir) << where;
    // game_dir_given must be true exactly when a directory was named, so an empty expected dir
    // also means none was given.
    EXPECT_EQ(o.game_dir_given, !c.dir.empty()) << where;
    EXPECT_EQ(o.load_slot, c.load) << where;
    EXPECT_EQ(o.scale, c.scale) << where;
    EXPECT_EQ(o.skip_intro, c.skip) << where;
    EXPECT_EQ(o.fullscreen, c.full) << where;
    EXPECT_EQ(o.aspect_correction, c.aspect) << where;
  }
}

// parse_option_number skips leading whitespace, takes one optional sign and decimal digits, and
// stops at the first other character. No digits gives 0, as with "--3", which has two signs.
// Values wrap to 32 bits: 4294967295 is -1 and 4294967298 is 2^32 + 2, so 2.
TEST(CommandLine, Numbers) {
  const std::pair<const char*, int32_t> cases[] = {
      {"12abc", 12}, {"x", 0},   {"", 0},     {" \t\n+5", 5},        {"-2", -2},
      {"007", 7},    {"--3", 0}, {"4294967295", -1}, {"4294967298", 2}, {"-2147483648", INT32_MIN},
  };
  for (auto [text, value] : cases) EXPECT_EQ(parse_option_number(text), value) << text;
}

// Base 0 picks hex after 0x or 0X and octal after a leading 0: 0400005 is 4 * 8^5 + 5 = 131077.
// "09" stops at the 9, giving 0. "-1" negates to UINT64_MAX, and 2^64 + 1 wraps to 1.
TEST(Seed, ReadLikeStrtoulWithBaseZero) {
  const std::pair<const char*, uint64_t> cases[] = {
      {"131077", 131077},  // 2 * 65536 + 5
      {"0x20005", 131077}, {"0X20005", 131077}, {"0400005", 131077},
      {"010", 8},          {"", 0},             {"  +9", 9},
      {"0x", 0},           {"0xg", 0},          {"09", 0},
      {"12abc", 12},       {"-1", UINT64_MAX},  {"18446744073709551617", 1},
  };
  for (auto [text, value] : cases) EXPECT_EQ(parse_seed(text), value) << text;

  // seed_random puts the seed's low 16 bits in rng_state_a and the next 16 in rng_state_b. For
  // 0x20005 that gives a = 5 and b = 2; the all-ones seed from "-1" gives 0xFFFF in both.
  seed_random(parse_seed("0x20005"));
  EXPECT_EQ(rng_state_a, 5);
  EXPECT_EQ(rng_state_b, 2);
  seed_random(parse_seed("-1"));
  EXPECT_EQ(rng_state_a, 0xFFFF);
  EXPECT_EQ(rng_state_b, 0xFFFF);
}

TEST(Random, StepsBothStatesOncePerDraw) {
  seed_random(0);
  // a = 6927, b = 31421: r = 6927 ^ 31421.
  EXPECT_EQ(random_raw(), 6927 ^ 31421);
  seed_random(0);
  // random_below(n) scales the raw draw as raw * n >> 16, so its result stays below n for any n up
  // to 65536. For n = 1 it is always 0.
  EXPECT_EQ(random_below(100), ((6927u ^ 31421u) * 100u) >> 16);
  // After one random_below the states match those after one random_raw, so it draws exactly once.
  EXPECT_EQ(rng_state_a, 6927);
  EXPECT_EQ(rng_state_b, 31421);
  seed_random(0x12345678);
  for (int i = 0; i < 1000; ++i) {
    EXPECT_LT(random_below(7), 7);
    EXPECT_LE(random_below(65536), 65535);
    EXPECT_EQ(random_below(1), 0);
  }
}

// The shortest accepted file holds only the first 0x1000 image bytes and is exactly
// kOvlMinimumSize long. A longer file yields all kImageSize bytes.
TEST(Image, CopiedFromOffsetB400) {
  Bytes image(0x10000);
  // The pattern varies with the offset, so a copy taken from the wrong place would not compare
  // equal.
  for (size_t i = 0; i < image.size(); ++i) image[i] = static_cast<uint8_t>(i * 7 + 1);
  Bytes shortest = gamedata::ovl_file_bytes(image, 0x1000);
  ASSERT_EQ(shortest.size(), kOvlMinimumSize);
  // Prefilling with 0xEE shows that the copy clears the image past the bytes the short file holds.
  std::memset(ds_image, 0xEE, kImageSize);
  ASSERT_TRUE(copy_image_from_ovl(shortest));
  EXPECT_EQ(0, std::memcmp(ds_image, image.data(), 0x1000));
  for (size_t i = 0x1000; i < kImageSize; ++i) ASSERT_EQ(ds_image[i], 0) << i;

  Bytes one_short(shortest.begin(), shortest.end() - 1);
  // One byte under the minimum is refused outright rather than copied in part.
  EXPECT_FALSE(copy_image_from_ovl(one_short));

  Bytes longer = gamedata::ovl_file_bytes(image);
  longer.resize(longer.size() + 100, 0x55);  // bytes past the image are not read
  ASSERT_TRUE(copy_image_from_ovl(longer));
  EXPECT_EQ(0, std::memcmp(ds_image, image.data(), kImageSize));
}

// Only the low six bits of each cmap byte are kept: 0x41 gives 1 and 0xFF gives 63. 300 bytes set
// 100 colours, and colours 100 to 255 become black. 800 bytes are enough for all 256 colours.
TEST(Palette, SixBitEntriesAndBlackRest) {
  Bytes cmap(300, 0xFF);
  cmap[0] = 0x41;
  set_palette_from_cmap(cmap.data(), cmap.size());
  EXPECT_EQ(vga_palette[0][0], 1);
  EXPECT_EQ(vga_palette[99][2], 63);
  EXPECT_EQ(vga_palette[100][0], 0);
  EXPECT_EQ(vga_palette[255][2], 0);
  Bytes big(800, 0x3F);
  set_palette_from_cmap(big.data(), big.size());
  EXPECT_EQ(vga_palette[255][2], 63);
}

class ProbeTest : public ::testing::Test {
 protected:
  // The base path points at root/a/b/c/bin, and the working directory is root/cwd, which holds
  // nothing at first.
  void SetUp() override {
    root_ = make_temp_dir("probe");
    old_cwd_ = std::filesystem::current_path();
    std::filesystem::create_directories(root_ + "/a/b/c/bin");
    std::filesystem::create_directories(root_ + "/cwd");
    std::filesystem::current_path(root_ + "/cwd");
  }
  // Restores the working directory and clears the base-path provider, so later tests see neither.
  void TearDown() override {
    std::filesystem::current_path(old_cwd_);
    set_base_path_provider({});
  }
  // An empty OVL0.OVL is enough for the probe; its contents are not read.
  void game_data_in(const std::string& dir) { gamedata::write_file(dir + "/OVL0.OVL", {}); }
  std::string root_;
  std::filesystem::path old_cwd_;
};

// Each new OVL0.OVL is placed where a higher-priority candidate looks. Priority runs from the
// working directory ".", to the base path, to one level up, to three levels up. Results keep the
// base path's text as given, with no normalising.
TEST_F(ProbeTest, OrderOfCandidates) {
  std::string base = root_ + "/a/b/c/bin/";
  set_base_path_provider([&] { return base.c_str(); });
  EXPECT_EQ(find_game_directory(), "");

  game_data_in(root_ + "/a");
  EXPECT_EQ(find_game_directory(), base + "../../..");
  game_data_in(root_ + "/a/b/c");
  EXPECT_EQ(find_game_directory(), base + "..");
  game_data_in(base);
  EXPECT_EQ(find_game_directory(), base);
  game_data_in(root_ + "/cwd");
  EXPECT_EQ(find_game_directory(), ".");
}

TEST_F(ProbeTest, BasePathWithoutSeparatorAndNone) {
  // Without a trailing separator, "/" is inserted before the "..", so two levels up reads base +
  // "/../..".
  std::string base = root_ + "/a/b/c/bin";
  set_base_path_provider([&] { return base.c_str(); });
  game_data_in(root_ + "/a/b");
  EXPECT_EQ(find_game_directory(), base + "/../..");
  game_data_in(root_);  // four levels up is too far
  // Removing the two-level copy leaves only the root's copy, four levels up, so nothing is found.
  std::filesystem::remove(root_ + "/a/b/OVL0.OVL");
  EXPECT_EQ(find_game_directory(), "");
  // A null base path leaves only the working directory, which has no data here.
  set_base_path_provider([] { return static_cast<const char*>(nullptr); });
  EXPECT_EQ(find_game_directory(), "");
  EXPECT_FALSE(game_data_present(root_ + "/a/b"));
  EXPECT_TRUE(game_data_present(root_));
  // The doubled separator names the same directory, so the file is still found.
  EXPECT_TRUE(game_data_present(root_ + "/"));  // "/" is added even after a separator
}

// A whole run in this process, with the virtual clock and a scripted close.
class RunTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // Each test gets its own directory named after it, holding the demo. Error boxes go into
    // boxes_ instead of being shown.
    dir_ = make_temp_dir(::testing::UnitTest::GetInstance()->current_test_info()->name());
    gamedata::write_demo_directory(dir_);
    set_error_box([this](const char*, const char* message, bool) { boxes_.push_back(message); });
  }
  void TearDown() override { set_error_box({}); }
  // A run over the demo written into `dir` and then damaged, with every
  // report fresh, closed at tick 30: its exit code and standard error.
  // `script` may add to the run's events.
  std::pair<int, std::string> damaged_run(const std::string& dir, const std::function<void()>& damage,
                                          std::vector<std::string> args,
                                          const std::function<void(testing_support::ScriptedEvents&)>& script = {}) {
    // The demo is rewritten first, so each case in a loop starts from undamaged files.
    // reset_data_reports runs after the damage, so a report made by an earlier run can be made
    // again.
    gamedata::write_demo_directory(dir);
    damage();
    reset_data_reports();
    testing_support::Harness harness;
    // The script's events are added before the close at tick 30.
    if (script) script(harness.events);
    harness.events.close_at(30);
    ::testing::internal::CaptureStderr();
    const int code = run(std::move(args));
    return {code, ::testing::internal::GetCapturedStderr()};
  }
  int run(std::vector<std::string> args) {
    args.insert(args.begin(), "orvanta");
    // Only keys in env_ are answered; any other name reads as unset.
    return run_program(args, [this](const char* name) -> const char* {
      auto it = env_.find(name);
      return it == env_.end() ? nullptr : it->second.c_str();
    });
  }
  std::string dir_;
  std::map<std::string, std::string> env_;
  std::vector<std::string> boxes_;
};

TEST_F(RunTest, ClosedWindowEndsTheRunAndWritesTheDump) {
  testing_support::Harness harness;
  harness.events.close_at(30);
  // ZELK_SEED 131077 is 0x20005, so the generator holds a = 5 and b = 2 after the run. ZELK_DUMP
  // names the file that gets ds_image, which is kImageSize bytes.
  env_["ZELK_DUMP"] = dir_ + "/dump.bin";
  env_["ZELK_SEED"] = "131077";
  ASSERT_EQ(run({dir_, "--skip-intro", "--scale", "2"}), 0);
  EXPECT_FALSE(harness.events.watchdog_fired());
  EXPECT_EQ(quit_requested, 1);
  EXPECT_EQ(window_scale, 2);
  EXPECT_EQ(rng_state_a, 5);
  EXPECT_EQ(rng_state_b, 2);
  EXPECT_EQ(ds_u16(0x3E40), 0x3E2E);
  MaybeBytes dump = read_whole_file((dir_ + "/dump.bin").c_str());
  ASSERT_TRUE(dump);
  ASSERT_EQ(dump->size(), kImageSize);
  EXPECT_EQ(0, std::memcmp(dump->data(), ds_image, kImageSize));
  EXPECT_TRUE(boxes_.empty());
  // The run closes its own window before returning.
  EXPECT_EQ(sdl_window, nullptr);
}

TEST_F(RunTest, EndingRunShowsTheCareerWritesTheDumpAndWarns) {
  testing_support::Harness harness;
  std::vector<uint8_t> frame;
  // The page is copied at tick 10 and the window closed at 20, so the frame shows the ending
  // mid-run.
  harness.events.at(10, [&frame] { frame.assign(vga_screen, vga_screen + kPageSize); });
  harness.events.close_at(20);
  env_["ZELK_RUN"] = "end_summary";
  env_["ZELK_DUMP"] = dir_ + "/dump.bin";
  ::testing::internal::CaptureStdout();
  ::testing::internal::CaptureStderr();
  // Slot 7 has no saved game, so the run writes the "could not load" line and goes on.
  const int code = run({dir_, "--load", "7"});
  const std::string out = ::testing::internal::GetCapturedStdout();
  const std::string err = ::testing::internal::GetCapturedStderr();
  EXPECT_EQ(code, 0);
  EXPECT_EQ(out, "");
  EXPECT_NE(err.find("could not load 7.KRB\n"), std::string::npos) << err;
  EXPECT_FALSE(harness.events.watchdog_fired());
  EXPECT_LE(current_tick(), 25u);  // the close ends every part of the ending at once
  // The summary's box stood on the screen: its light top edge.
  const Rect box = grown(text_box_rect(career_summary(), 0, 1, 159, 99), 7);
  ASSERT_EQ(frame.size(), kPageSize);
  EXPECT_EQ(frame[static_cast<size_t>((box.y0 + 1) * kScreenWidth + box.x0 + 10)], 15);
  MaybeBytes dump = read_whole_file((dir_ + "/dump.bin").c_str());
  ASSERT_TRUE(dump);
  EXPECT_EQ(dump->size(), kImageSize);
}

TEST_F(RunTest, TheIntroRunsBeforeTheMapUnlessSkipped) {
  struct Case {
    std::vector<std::string> args;
    bool intro;
  } cases[] = {{{dir_}, true}, {{dir_, "--skip-intro"}, false}};
  for (const Case& c : cases) {
    testing_support::Harness harness;
    std::vector<uint8_t> frame;
    // The space is sent in both cases; when the intro is skipped it reaches the map instead.
    harness.events.key_at(10, SDLK_SPACE);  // in the intro: on to its closing text
    harness.events.at(15, [&frame] { frame.assign(vga_screen, vga_screen + kPageSize); });
    harness.events.close_at(20);
    ASSERT_EQ(run(c.args), 0);
    ASSERT_EQ(frame.size(), kPageSize);
    // Inside the closing text's panel, which the map never paints.
    EXPECT_EQ(frame[140 * kScreenWidth + 100] == kPanelFill, c.intro) << c.args.size();
  }
}

TEST_F(RunTest, RelativeDumpPathFollowsTheWorkingDirectory) {
  const std::string cwd = make_temp_dir("run_cwd_here");
  const std::filesystem::path before = std::filesystem::current_path();
  std::filesystem::current_path(cwd);
  testing_support::Harness harness;
  harness.events.close_at(5);
  env_["ZELK_RUN"] = "end_summary";
  env_["ZELK_DUMP"] = "out.bin";
  const int code = run({dir_});
  // The working directory is restored before any check, so a failing expectation does not leave it
  // changed for later tests.
  std::filesystem::current_path(before);
  EXPECT_EQ(code, 0);
  // The relative dump name resolves against the working directory at run time, not against the
  // game directory.
  EXPECT_TRUE(std::filesystem::exists(cwd + "/out.bin"));
  EXPECT_FALSE(std::filesystem::exists(dir_ + "/out.bin"));
}

// Changes the archive `base` of `dir` in place: `entry` gets each 20-byte
// directory entry with its member name, and the whole data file.
void damage_archive(const std::string& dir, const std::string& base,
                    const std::function<void(uint8_t* entry, const std::string& name, Bytes& dat)>& entry) {
  // Both files are read whole, and value() throws if either is missing. Only whole 20-byte entries
  // are visited, and both files are written back even when the callback changed nothing. From the
  // helpers below, an entry holds the member's offset in bytes 0..3, its stored size in bytes 4..5
  // and its name from byte 6.
  const std::string dir_path = dir + "/" + base + ".DIR", dat_path = dir + "/" + base + ".DAT";
  Bytes directory = read_whole_file(dir_path.c_str()).value();
  Bytes dat = read_whole_file(dat_path.c_str()).value();
  for (size_t at = 0; at + kArchiveEntrySize <= directory.size(); at += kArchiveEntrySize)
    entry(&directory[at], reinterpret_cast<const char*>(&directory[at + 6]), dat);
  gamedata::write_file(dir_path, directory);
  gamedata::write_file(dat_path, dat);
}

// Writes v little-endian, low byte first.
void put_u32(uint8_t* at, uint32_t v) {
  for (int i = 0; i < 4; ++i) at[i] = static_cast<uint8_t>(v >> (8 * i));
}

// The top byte is widened before the 24-bit shift, so a byte of 0x80 or more cannot shift into
// int's sign bit.
uint32_t get_u32(const uint8_t* at) { return at[0] | at[1] << 8 | at[2] << 16 | uint32_t{at[3]} << 24; }

// The length field of the packed member `name`, raised to `length`.
std::function<void(uint8_t*, const std::string&, Bytes&)> packed_length(const std::string& name, uint32_t length) {
  return [name, length](uint8_t* entry, const std::string& member, Bytes& dat) {
    // A packed member's data begins with its length as a little-endian u32 at the entry's offset.
    // dat.at throws if that offset lies past the data file.
    if (member == name) put_u32(&dat.at(get_u32(entry)), length);
  };
}

// The 14-byte frame headers of the stored bank header member `name`, each
// changed by `frame`.
std::function<void(uint8_t*, const std::string&, Bytes&)> frame_headers(const std::string& name,
                                                                        const std::function<void(uint8_t*)>& frame) {
  return [name, frame](uint8_t* entry, const std::string& member, Bytes& dat) {
    if (member != name) return;
    // Only whole headers within the stored size are changed. For example, 44 bytes give headers at
    // 0, 14 and 28, and the last 2 bytes are left alone.
    const uint32_t size = entry[4] | entry[5] << 8;
    for (uint32_t at = 0; at + 14 <= size; at += 14) frame(&dat.at(get_u32(entry) + at));
  };
}

// The stored size of the member `name`, set to `size`.
std::function<void(uint8_t*, const std::string&, Bytes&)> stored_size(const std::string& name, uint16_t size) {
  return [name, size](uint8_t* entry, const std::string& member, Bytes&) {
    if (member != name) return;
    // The stored size is a little-endian u16 in entry bytes 4..5; the member's data is left
    // untouched.
    entry[4] = static_cast<uint8_t>(size);
    entry[5] = static_cast<uint8_t>(size >> 8);
  };
}

// The name of the member `name` in its directory entry changed, so that the
// member is missing.
std::function<void(uint8_t*, const std::string&, Bytes&)> renamed(const std::string& name) {
  return [name](uint8_t* entry, const std::string& member, Bytes&) {
    // Replacing the name's first character makes a lookup by the old name fail, which is reported
    // as "missing".
    if (member == name) entry[6] = '_';
  };
}

// The offset of the member `name` set to the end of the data file.
std::function<void(uint8_t*, const std::string&, Bytes&)> offset_past_end(const std::string& name) {
  return [name](uint8_t* entry, const std::string& member, Bytes& dat) {
    // Pointing the offset at the data file's end leaves zero bytes for the member.
    if (member == name) put_u32(entry, static_cast<uint32_t>(dat.size()));
  };
}

// The banks start-up loads for the whole run report what they cannot use,
// once each, as every screen's loads do; the demo as written says nothing.
TEST_F(RunTest, StartUpBanksReportWhatTheyCannotUse) {
  const std::string minit = " of MINIT.DIR/DAT in " + dir_ + ": ";
  // Each of the four MINIT members is named in this order, with one line each.
  const std::string banks_cut_short = "cannot use INITHDR.LZW" + minit + "cut short\ncannot use INITDAT.LZW" + minit +
                                      "cut short\ncannot use INIT2HDR.LZW" + minit +
                                      "cut short\ncannot use INIT2DAT.LZW" + minit + "cut short\n";
  struct Case {
    const char* what;
    std::function<void()> damage;
    std::string lines;
  } cases[] = {
      {"the demo as written", [] {}, ""},
      {"MINIT deleted",
       [this] {
         std::filesystem::remove(dir_ + "/MINIT.DIR");
         std::filesystem::remove(dir_ + "/MINIT.DAT");
       },
       "cannot open MINIT.DIR/DAT in " + dir_ + "\n"},
      // The demo's MINIT.DAT is smaller than 64 KB, so no member of 0xFFFF bytes fits.
      {"every MINIT size 0xFFFF",
       [this] { damage_archive(dir_, "MINIT", [](uint8_t* e, const std::string&, Bytes&) { e[4] = e[5] = 0xFF; }); },
       banks_cut_short},
      {"every MINIT offset past the end",
       [this] {
         damage_archive(dir_, "MINIT", [](uint8_t* e, const std::string&, Bytes& dat) {
           put_u32(e, static_cast<uint32_t>(dat.size()));
         });
       },
       banks_cut_short},
      {"INITHDR.LZW's length 0xFFFFFFF0", [this] { damage_archive(dir_, "MINIT", packed_length("INITHDR.LZW", 0xFFFFFFF0)); },
       "cannot use INITHDR.LZW" + minit + "malformed\n"},
      {"INITDAT.LZW longer than its stream gives",
       [this] { damage_archive(dir_, "MINIT", packed_length("INITDAT.LZW", 60000)); },
       "cannot use INITDAT.LZW" + minit + "cut short\n"},
      {"INIT2HDR.LZW cut to 0 bytes", [this] { damage_archive(dir_, "MINIT", stored_size("INIT2HDR.LZW", 0)); },
       "cannot use INIT2HDR.LZW" + minit + "cut short\n"},
      {"INIT2HDR.LZW cut to 9 bytes", [this] { damage_archive(dir_, "MINIT", stored_size("INIT2HDR.LZW", 9)); },
       "cannot use INIT2HDR.LZW" + minit + "cut short\n"},
      {"INIT2HDR.LZW cut to 13 bytes", [this] { damage_archive(dir_, "MINIT", stored_size("INIT2HDR.LZW", 13)); },
       "cannot use INIT2HDR.LZW" + minit + "cut short\n"},
      {"INIT2's widths 0x7FFF, strides and rows 0xFF",
       [this] {
         damage_archive(dir_, "MINIT", frame_headers("INIT2HDR.LZW", [](uint8_t* frame) {
           frame[0] = 0xFF;
           frame[1] = 0x7F;
           frame[6] = frame[7] = 0xFF;
         }));
       },
       "cannot use INIT2HDR.LZW" + minit + "malformed\n"},
      {"INIT2's strides and rows 0xFF",
       [this] {
         damage_archive(dir_, "MINIT", frame_headers("INIT2HDR.LZW", [](uint8_t* frame) { frame[6] = frame[7] = 0xFF; }));
       },
       "cannot use INIT2DAT.LZW" + minit + "shorter than its frames\n"},
      {"INIT2's strides 0",
       [this] { damage_archive(dir_, "MINIT", frame_headers("INIT2HDR.LZW", [](uint8_t* frame) { frame[6] = 0; })); },
       "cannot use INIT2HDR.LZW" + minit + "malformed\n"},
      {"INITHDR.LZW's length 0", [this] { damage_archive(dir_, "MINIT", packed_length("INITHDR.LZW", 0)); },
       "cannot use INITHDR.LZW" + minit + "malformed\n"},
      {"MINIT's packed members not flagged packed",
       [this] { damage_archive(dir_, "MINIT", [](uint8_t* e, const std::string&, Bytes&) { e[19] = 0; }); },
       "cannot use INITHDR.LZW" + minit + "cut short\n"},
      {"MMENUHDR.LZW longer than its stream gives",
       [this] { damage_archive(dir_, "ZELK", packed_length("MMENUHDR.LZW", 60000)); },
       "cannot use MMENUHDR.LZW of ZELK.DIR/DAT in " + dir_ + ": cut short\n"},
  };
  // No MINIT or MMENUHDR damage stops the run, so every case exits 0. Standard error is compared
  // whole, so an extra or repeated line fails the case.
  for (const Case& c : cases) {
    const auto [code, err] = damaged_run(dir_, c.damage, {dir_, "--skip-intro"});
    EXPECT_EQ(code, 0) << c.what;
    EXPECT_EQ(err, c.lines) << c.what;
  }
  reset_data_reports();
}

// Without one whole colour there is nothing to see, so the game refuses to
// start as it does without ZELK; a palette cut short after a colour or more
// sets the colours it has, leaves the rest black and is named.
TEST_F(RunTest, APaletteWithoutAColourEndsTheStartUpAndACutOneIsNamed) {
  // The demo palette is 768 bytes, three per colour for 256 colours. Under 3 bytes there is no
  // whole colour, and the run ends with code 1 and a box. 3 bytes set 1 colour and 300 set 100.
  // 767 bytes set 255 colours, dropping the last colour's two leftover bytes.
  const std::string line = "cannot use cmap.bin of ZELK.DIR/DAT in " + dir_ + ": ";
  const Bytes demo = gamedata::demo_palette();
  ASSERT_EQ(demo.size(), 768u);
  struct Case {
    const char* what;
    std::function<void()> damage;
    std::string why;
    int code;
    size_t colours;  // whole colours a run that goes on sets
  } cases[] = {
      {"renamed", [this] { damage_archive(dir_, "ZELK", renamed("cmap.bin")); }, "missing", 1, 0},
      {"cut to 0 bytes", [this] { damage_archive(dir_, "ZELK", stored_size("cmap.bin", 0)); }, "cut short", 1, 0},
      {"cut to 2 bytes", [this] { damage_archive(dir_, "ZELK", stored_size("cmap.bin", 2)); }, "cut short", 1, 0},
      {"its offset at the end of ZELK.DAT", [this] { damage_archive(dir_, "ZELK", offset_past_end("cmap.bin")); },
       "cut short", 1, 0},
      {"cut to 3 bytes", [this] { damage_archive(dir_, "ZELK", stored_size("cmap.bin", 3)); }, "cut short", 0, 1},
      {"cut to 300 bytes", [this] { damage_archive(dir_, "ZELK", stored_size("cmap.bin", 300)); }, "cut short", 0, 100},
      {"cut to 767 bytes", [this] { damage_archive(dir_, "ZELK", stored_size("cmap.bin", 767)); }, "cut short", 0, 255},
  };
  for (const Case& c : cases) {
    boxes_.clear();
    uint8_t palette[256][3] = {};
    const auto [code, err] = damaged_run(dir_, c.damage, {dir_, "--skip-intro"}, [&palette](auto& events) {
      // By tick 1, start-up has set the palette, so this copy holds what the run loaded.
      events.at(1, [&palette] { std::memcpy(palette, vga_palette, sizeof palette); });
    });
    EXPECT_EQ(code, c.code) << c.what;
    EXPECT_EQ(err, line + c.why + "\n") << c.what;
    if (c.code != 0) {
      // The box carries the same text as the line on standard error, without the newline.
      EXPECT_EQ(boxes_, std::vector<std::string>{line + c.why}) << c.what;
      continue;
    }
    EXPECT_TRUE(boxes_.empty()) << c.what;
    for (size_t i = 0; i < 256; ++i)
      for (size_t k = 0; k < 3; ++k)
        ASSERT_EQ(palette[i][k], i < c.colours ? demo[i * 3 + k] : 0) << c.what << ", colour " << i;
  }
  reset_data_reports();
}

// A driver that cannot serve the synthesiser is named and then treated as a
// missing one: the same warning, and the image's music device left alone.
// The synthesiser reads the driver's tables up to byte 922 (the drum
// programs at 914..922), so 923 bytes are the least a driver can be.
TEST_F(RunTest, ADriverThatCannotBeUsedIsNamedAndTheGameRunsWithoutMusic) {
  // A driver that fails any check is named first and then leads to the same warning as a missing
  // one. A failed driver leaves adlib_driver empty and adlib_driver_present false.
  const std::string line = "cannot use ADLIB.LZW of ZELK.DIR/DAT in " + dir_ + ": ";
  const std::string no_driver = "warning: no AdLib driver, music disabled\n";
  constexpr uint16_t kMusicDevice = 0x3EE9;
  struct Case {
    const char* what;
    std::function<void()> damage;
    std::string lines;
    size_t driver_size;  // 0: no driver
  } cases[] = {
      {"the demo's driver", [] {}, "", gamedata::demo_driver_image().size()},
      {"renamed", [this] { damage_archive(dir_, "ZELK", renamed("ADLIB.LZW")); }, no_driver, 0},
      {"packed length 0", [this] { damage_archive(dir_, "ZELK", packed_length("ADLIB.LZW", 0)); },
       line + "malformed\n" + no_driver, 0},
      {"stored bytes cut to 9", [this] { damage_archive(dir_, "ZELK", stored_size("ADLIB.LZW", 9)); },
       line + "cut short\n" + no_driver, 0},
      {"stored bytes cut to 3", [this] { damage_archive(dir_, "ZELK", stored_size("ADLIB.LZW", 3)); },
       line + "malformed\n" + no_driver, 0},
      {"its offset at the end of ZELK.DAT", [this] { damage_archive(dir_, "ZELK", offset_past_end("ADLIB.LZW")); },
       line + "cut short\n" + no_driver, 0},
      {"packed length 60000", [this] { damage_archive(dir_, "ZELK", packed_length("ADLIB.LZW", 60000)); },
       line + "cut short\n" + no_driver, 0},
      {"packed length 500", [this] { damage_archive(dir_, "ZELK", packed_length("ADLIB.LZW", 500)); },
       line + "shorter than its tables\n" + no_driver, 0},
      {"packed length 922", [this] { damage_archive(dir_, "ZELK", packed_length("ADLIB.LZW", 922)); },
       line + "shorter than its tables\n" + no_driver, 0},
      {"packed length 923", [this] { damage_archive(dir_, "ZELK", packed_length("ADLIB.LZW", 923)); }, "", 923},
  };
  for (const Case& c : cases) {
    const auto [code, err] = damaged_run(dir_, c.damage, {dir_, "--skip-intro"});
    // The music device byte is read from OVL0.OVL on disk, at the image offset plus the device's
    // address in the image.
    const uint8_t device_in_image = read_whole_file((dir_ + "/OVL0.OVL").c_str()).value().at(kOvlImageOffset + kMusicDevice);
    EXPECT_EQ(code, 0) << c.what;
    EXPECT_EQ(err, c.lines) << c.what;
    EXPECT_EQ(adlib_driver_present, c.driver_size != 0) << c.what;
    EXPECT_EQ(adlib_driver.size(), c.driver_size) << c.what;
    // Because the file's byte is not 0xFF, the two expected outcomes below differ and each can be
    // told apart.
    ASSERT_NE(device_in_image, 0xFF);
    // With a usable driver the image's device byte is 0xFF; without one it keeps the file's value.
    EXPECT_EQ(ds_u8(kMusicDevice), c.driver_size != 0 ? 0xFF : device_in_image) << c.what;
  }
  reset_data_reports();
}

// The map's song (song 1 of the demo's table, "march") is asked for when the
// map is first drawn; one shorter than its 43-byte header is named.
TEST_F(RunTest, ASongShorterThanItsHeaderIsNamed) {
  // 42 bytes, one under the 43-byte header, is named; exactly 43 is accepted without a line.
  struct Case {
    const char* what;
    uint32_t length;
    std::string lines;
  } cases[] = {
      {"unpacked to 10 bytes", 10,
       "cannot use march.lzw of ZELK.DIR/DAT in " + dir_ + ": shorter than its header\n"},
      {"unpacked to 42 bytes", 42,
       "cannot use march.lzw of ZELK.DIR/DAT in " + dir_ + ": shorter than its header\n"},
      {"unpacked to its header, 43 bytes", 43, ""},
  };
  for (const Case& c : cases) {
    // Starting from kNoSong shows that the map really asked for a song by tick 25.
    uint32_t song_on_the_map = kNoSong;
    const auto [code, err] = damaged_run(
        dir_, [this, &c] { damage_archive(dir_, "ZELK", packed_length("march.lzw", c.length)); }, {dir_, "--skip-intro"},
        [&song_on_the_map](auto& events) { events.at(25, [&song_on_the_map] { song_on_the_map = current_song; }); });
    EXPECT_EQ(code, 0) << c.what;
    EXPECT_EQ(err, c.lines) << c.what;
    // Even a song that is too short is still the one asked for, so the run does not pick another.
    EXPECT_EQ(song_on_the_map, 1u) << c.what;
  }
  reset_data_reports();
}

TEST_F(RunTest, FatalFailuresGoToTheBoxAndReturnOne) {
  testing_support::Harness harness;
  // A missing game directory puts the usage text after a blank line in the box.
  EXPECT_EQ(run({dir_ + "/nowhere"}), 1);
  ASSERT_EQ(boxes_.size(), 1u);
  EXPECT_EQ(boxes_[0], "Cannot find the game data (OVL0.OVL) in " + dir_ +
                           "/nowhere.\n\nusage: orvanta GAME_DIR [--skip-intro] [--load N] [--scale N] "
                           "[--fullscreen] [--no-aspect]");
  std::filesystem::remove(dir_ + "/ZELK.DAT");
  // With OVL0.OVL present but ZELK.DAT gone, the run reaches the archive check and fails there.
  // Boxes from both runs accumulate in boxes_.
  EXPECT_EQ(run({dir_}), 1);
  ASSERT_EQ(boxes_.size(), 2u);
  EXPECT_EQ(boxes_[1], "cannot open ZELK.DIR/DAT in " + dir_);
}

// A folder or file name reaches standard error (and the box) with every byte
// outside printable ASCII escaped, so it cannot write into the terminal.
TEST_F(RunTest, NamesOnStandardErrorAreEscaped) {
  // The raw name holds an escape character, a vertical tab and a backslash. In the shown form ESC
  // becomes \x1b, the vertical tab becomes \x0b and the backslash is doubled, while the printable
  // "[2J" stays as it is.
  const std::string raw = dir_ + "/e\x1b[2J\v\\";
  const std::string shown = dir_ + "/e\\x1b[2J\\x0b\\\\";
  const std::string usage =
      "usage: orvanta GAME_DIR [--skip-intro] [--load N] [--scale N] [--fullscreen] [--no-aspect]";
  std::filesystem::create_directories(raw);
  struct Case {
    const char* what;
    std::function<void()> damage;
    std::string lines;
  } cases[] = {
      {"no game data", [&raw] { std::filesystem::remove(raw + "/OVL0.OVL"); },
       "Cannot find the game data (OVL0.OVL) in " + shown + ".\n\n" + usage + "\n"},
      {"no ZELK", [&raw] { std::filesystem::remove(raw + "/ZELK.DAT"); }, "cannot open ZELK.DIR/DAT in " + shown + "\n"},
      {"no MINIT and no saved game",
       [&raw] { std::filesystem::remove(raw + "/MINIT.DAT"); },
       "could not load 3.KRB\ncannot open MINIT.DIR/DAT in " + shown + "\n"},
  };
  for (const Case& c : cases)
    EXPECT_EQ(damaged_run(raw, c.damage, {raw, "--skip-intro", "--load", "3"}).second, c.lines) << c.what;
  // Only the first two cases are fatal; a missing MINIT leaves no box, so two boxes in all.
  ASSERT_EQ(boxes_.size(), 2u);
  EXPECT_EQ(boxes_[0], "Cannot find the game data (OVL0.OVL) in " + shown + ".\n\n" + usage);
  EXPECT_EQ(boxes_[1], "cannot open ZELK.DIR/DAT in " + shown);
  reset_data_reports();
}

}  // namespace
