// Game directories that fight back: each reader of game files and saves,
// with each hostile kind of file in the place of its file, answers at once;
// a FIFO never blocks it and a sparse gigabyte is not read through.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstring>
#include <filesystem>
#include <functional>
#include <string>

#include "engine/archive.h"
#include "engine/ds_image.h"
#include "engine/game_files.h"
#include "engine/save_slots.h"
#include "engine/save_writer.h"
#include "engine/saved_games.h"
#include "gamedata/archive_writer.h"
#include "gamedata/save_builder.h"
#include "support/harness.h"
#include "support/hostile_files.h"

using gamedata::write_file;
using testing_support::ends_in_time;
using testing_support::kGigabyte;
using testing_support::kHostileKinds;

namespace {

class HostileFilesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    dir_ = testing_support::make_temp_dir(::testing::UnitTest::GetInstance()->current_test_info()->name());
    set_game_dir(dir_);
  }
  std::string dir_;
};

TEST_F(HostileFilesTest, EveryReaderAnswersAtOnce) {
  struct Reader {
    const char* file;
    std::function<void()> prepare;  // the other files and data it needs, intact
    std::function<bool()> read;
    bool expected[std::size(kHostileKinds)];  // in the order of kHostileKinds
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
  auto header_reads = [] {
    uint8_t header[kSaveHeaderSize];
    return read_save_header(3, header);
  };
  const Reader readers[] = {
      // FIFO, directory, unreadable, empty, one byte, sparse gigabyte
      {"OVL0.OVL", [] {}, [] { return read_game_file_prefix("OVL0.OVL", 100).value_or(Bytes(1)).size() == 100; },
       {false, false, false, false, false, true}},
      // A directory of 53 million entries is refused.
      {"T.DIR", good_dat, opens, {false, false, false, true, false, false}},
      // A data file of zeros has no magic.
      {"T.DAT", good_dir, opens, {false, false, false, false, false, false}},
      // A save larger than its block table needs is refused unread.
      {"3.KRB", good_table, [] { return load_saved_game("3.KRB"); }, {false, false, false, false, false, false}},
      // The header of a gigabyte of zeros reads, and shows as an empty slot for its tag.
      {"3.KRB", [] {}, header_reads, {false, false, false, false, false, true}},
  };
  for (const Reader& reader : readers) {
    for (size_t k = 0; k < std::size(kHostileKinds); ++k) {
      std::string path = dir_ + "/" + reader.file;
      std::string where = std::string(reader.file) + " as " + hostile_name(kHostileKinds[k]);
      if (!put_hostile(path, kHostileKinds[k])) continue;
      reader.prepare();
      bool result = !reader.expected[k];
      EXPECT_TRUE(ends_in_time(path, [&] { result = reader.read(); })) << where;
      EXPECT_EQ(result, reader.expected[k]) << where;
      std::filesystem::remove_all(path);
    }
  }
}

// A FIFO where the writer puts its temporary file fails the save at once.
TEST_F(HostileFilesTest, AFifoInThePlaceOfTheTemporarySaveFailsTheSave) {
  gamedata::ImageBuilder image;
  gamedata::write_save_block_table(image, {{0x5B0E, 4}, {0xA8F0, 48}});
  std::memcpy(ds_image, image.image().data(), kImageSize);
  std::string temp = temporary_save_path(save_slot_path(5));
  ASSERT_TRUE(put_hostile(temp, testing_support::Hostile::Fifo));
  bool saved = true;
  EXPECT_TRUE(ends_in_time(temp, [&] { saved = write_saved_game(5); }));
  EXPECT_FALSE(saved);
  EXPECT_FALSE(std::filesystem::exists(save_slot_path(5)));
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

}  // namespace
