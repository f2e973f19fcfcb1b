// Game directories that fight back: a FIFO, a directory, an unreadable file,
// an empty file, one byte or a sparse gigabyte in the place of each kind of
// game file. Each reader must answer at once; a FIFO must never block it.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <cstring>
#include <filesystem>
#include <functional>
#include <future>
#include <map>
#include <string>

#include "engine/archive.h"
#include "engine/ds_image.h"
#include "engine/game_files.h"
#include "engine/input.h"
#include "engine/platform.h"
#include "engine/save_slots.h"
#include "engine/saved_games.h"
#include "game/startup.h"
#include "gamedata/archive_writer.h"
#include "gamedata/demo_directory.h"
#include "gamedata/save_builder.h"
#include "support/harness.h"

using gamedata::write_file;

namespace {

enum class Hostile { Fifo, Directory, Unreadable, Empty, OneByte, SparseGigabyte };

const char* kind_name(Hostile kind) {
  switch (kind) {
    case Hostile::Fifo: return "FIFO";
    case Hostile::Directory: return "directory";
    case Hostile::Unreadable: return "unreadable";
    case Hostile::Empty: return "empty";
    case Hostile::OneByte: return "one byte";
    case Hostile::SparseGigabyte: return "sparse gigabyte";
  }
  return "?";
}

constexpr off_t kGigabyte = off_t{1} << 30;

// Puts a hostile file at `path` (replacing what is there). False when the
// kind cannot be made here: an unreadable file is readable to root.
bool put_hostile(const std::string& path, Hostile kind) {
  std::filesystem::remove_all(path);
  switch (kind) {
    case Hostile::Fifo:
      return ::mkfifo(path.c_str(), 0644) == 0;
    case Hostile::Directory:
      return std::filesystem::create_directory(path);
    case Hostile::Unreadable:
      write_file(path, {1, 2, 3});
      ::chmod(path.c_str(), 0);
      return ::access(path.c_str(), R_OK) != 0;
    case Hostile::Empty:
      write_file(path, {});
      return true;
    case Hostile::OneByte:
      write_file(path, {0xCA});
      return true;
    case Hostile::SparseGigabyte:
      write_file(path, {});
      return ::truncate(path.c_str(), kGigabyte) == 0;
  }
  return false;
}

// Runs `body` and waits at most two seconds for it. A reader stuck on a FIFO
// is then released again and again (a writer comes and goes, which ends both
// a waiting open and a waiting read), so the test fails instead of hanging.
::testing::AssertionResult ends_in_time(const std::string& fifo, const std::function<void()>& body) {
  std::future<void> done = std::async(std::launch::async, body);
  if (done.wait_for(std::chrono::seconds(2)) == std::future_status::ready) return ::testing::AssertionSuccess();
  do {
    int fd = ::open(fifo.c_str(), O_RDWR | O_NONBLOCK);
    if (fd >= 0) ::close(fd);
  } while (done.wait_for(std::chrono::milliseconds(50)) != std::future_status::ready);
  return ::testing::AssertionFailure() << "still reading after two seconds";
}

class HostileFilesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    dir_ = testing_support::make_temp_dir(::testing::UnitTest::GetInstance()->current_test_info()->name());
    set_game_dir(dir_);
  }
  std::string dir_;
};

constexpr Hostile kKinds[] = {Hostile::Fifo,  Hostile::Directory, Hostile::Unreadable,
                              Hostile::Empty, Hostile::OneByte,   Hostile::SparseGigabyte};

// Each reader of the game with each hostile kind in the place of its file.
TEST_F(HostileFilesTest, EveryReaderAnswersAtOnce) {
  struct Reader {
    const char* file;
    std::function<void()> prepare;  // the other files it needs, intact
    // What it gives for each kind, in the order of kKinds.
    std::function<bool()> read;
    bool expected[6];
  };
  gamedata::ArchiveBuilder archive;
  archive.add_stored("x", {1, 2, 3});
  auto good_dir = [&] { write_file(dir_ + "/T.DIR", archive.dir_bytes()); };
  auto good_dat = [&] { write_file(dir_ + "/T.DAT", archive.dat_bytes()); };
  auto good_table = [] {
    gamedata::ImageBuilder image;
    gamedata::write_save_block_table(image, {{0x5B0E, 4}, {0xA8F0, 48}});
    std::memcpy(ds_image, image.image().data(), kImageSize);
  };
  auto opens = [] {
    Archive a;
    return open_archive(a, "T");
  };
  const Reader readers[] = {
      // FIFO, directory, unreadable, empty, one byte, sparse gigabyte
      {"OVL0.OVL", [] {}, [this] { return game_data_present(dir_); }, {false, false, false, true, true, true}},
      {"OVL0.OVL", [] {},
       [] { return read_game_file_prefix("OVL0.OVL", 100).value_or(Bytes(1)).size() == 100; },
       {false, false, false, false, false, true}},
      // A directory of 53 million entries is refused.
      {"T.DIR", good_dat, opens, {false, false, false, true, false, false}},
      // A data file of zeros has no magic.
      {"T.DAT", good_dir, opens, {false, false, false, false, false, false}},
      {"3.KRB", good_table, [] { return load_saved_game("3.KRB"); }, {false, false, false, false, false, false}},
      // The header of a gigabyte of zeros reads, and shows as an empty slot for its tag.
      {"3.KRB", [] {}, [] {
         uint8_t header[kSaveHeaderSize];
         return read_save_header(3, header);
       },
       {false, false, false, false, false, true}},
  };
  for (const Reader& reader : readers) {
    for (size_t k = 0; k < std::size(kKinds); ++k) {
      std::string path = dir_ + "/" + reader.file;
      std::string where = std::string(reader.file) + " as " + kind_name(kKinds[k]);
      if (!put_hostile(path, kKinds[k])) continue;
      reader.prepare();
      bool result = !reader.expected[k];
      EXPECT_TRUE(ends_in_time(path, [&] { result = reader.read(); })) << where;
      EXPECT_EQ(result, reader.expected[k]) << where;
      std::filesystem::remove_all(path);
    }
  }
}

// The members of a huge data file are read by their own offset and length.
TEST_F(HostileFilesTest, AMemberAtTheEndOfASparseGigabyteReadsAlone) {
  Bytes dir(kArchiveEntrySize, 0);
  const uint32_t offset = static_cast<uint32_t>(kGigabyte - 3);
  for (int i = 0; i < 4; ++i) dir[i] = static_cast<uint8_t>(offset >> (8 * i));
  dir[4] = 3;
  dir[6] = 'x';
  write_file(dir_ + "/T.DIR", dir);
  std::string dat = dir_ + "/T.DAT";
  write_file(dat, {0xCA, 0xCA, 0xD0, 0xD0});
  ASSERT_EQ(::truncate(dat.c_str(), kGigabyte), 0);
  {
    int fd = ::open(dat.c_str(), O_WRONLY);
    ASSERT_GE(fd, 0);
    const uint8_t tail[3] = {7, 8, 9};
    ASSERT_EQ(::pwrite(fd, tail, 3, offset), 3);
    ::close(fd);
  }
  Archive a;
  MaybeBytes member;
  EXPECT_TRUE(ends_in_time(dat, [&] {
    if (open_archive(a, "T")) member = read_archive_member(a, "x");
  }));
  EXPECT_EQ(member, (Bytes{7, 8, 9}));
  close_archive(a);
}

// Whole runs with a scripted close: each ends with its message or goes on
// without the file, and never waits on it.
TEST_F(HostileFilesTest, StartUpEndsWithItsMessage) {
  const std::string no_image = "Cannot find the game data (OVL0.OVL) in ";
  const std::string no_zelk = "cannot open ZELK.DIR/DAT in ";
  struct Case {
    const char* file;
    Hostile kind;
    int exit_code;
    std::string box;  // followed by the directory; empty for none
  } cases[] = {
      {"OVL0.OVL", Hostile::Fifo, 1, no_image},
      {"OVL0.OVL", Hostile::SparseGigabyte, 0, ""},  // an image of zeros
      {"ZELK.DIR", Hostile::Fifo, 1, no_zelk},
      {"ZELK.DIR", Hostile::SparseGigabyte, 1, no_zelk},
      {"ZELK.DAT", Hostile::Fifo, 1, no_zelk},
      {"MINIT.DAT", Hostile::Fifo, 0, ""},  // its banks stay empty
      {"3.KRB", Hostile::Fifo, 0, ""},      // "could not load 3.KRB"
      {"3.KRB", Hostile::SparseGigabyte, 0, ""},
  };
  for (const Case& c : cases) {
    std::string where = std::string(c.file) + " as " + kind_name(c.kind);
    std::string run_dir = dir_ + "/" + std::to_string(&c - cases);
    std::filesystem::create_directories(run_dir);
    gamedata::write_demo_directory(run_dir);
    std::string path = run_dir + "/" + c.file;
    ASSERT_TRUE(put_hostile(path, c.kind)) << where;
    std::vector<std::string> boxes;
    set_error_box([&](const char*, const char* message, SDL_Window*) { boxes.push_back(message); });
    int exit_code = -1;
    EXPECT_TRUE(ends_in_time(path, [&] {
      testing_support::Harness harness;
      harness.events.close_at(30);
      exit_code = run_program({"orvanta", run_dir, "--skip-intro", "--load", "3"},
                              [](const char*) -> const char* { return nullptr; });
    })) << where;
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
