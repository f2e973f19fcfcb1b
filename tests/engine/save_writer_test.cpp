// The save writer: a save goes through a temporary file that is flushed,
// closed and renamed, so any failed step leaves the previous save whole and
// is reported as a failure.
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <string>

#include "engine/ds_image.h"
#include "engine/game_files.h"
#include "engine/save_slots.h"
#include "engine/save_writer.h"
#include "engine/saved_games.h"
#include "gamedata/archive_writer.h"
#include "gamedata/save_builder.h"
#include "support/harness.h"

using gamedata::SaveBlockSpec;

namespace {

constexpr uint8_t kTag[4] = {'T', 'A', 'G', '1'};

class SaveWriterTest : public ::testing::Test {
 protected:
  void SetUp() override {
    dir = testing_support::make_temp_dir(::testing::UnitTest::GetInstance()->current_test_info()->name());
    set_game_dir(dir);
    gamedata::ImageBuilder image;
    gamedata::write_save_block_table(image, {{0x5B0E, 4}, {0xA8F0, 48}, {0x2000, 300}});
    gamedata::write_save_tag(image, kTag);
    std::memcpy(ds_image, image.image().data(), kImageSize);
  }
  void TearDown() override { set_save_file_ops({}); }

  void fill_state(uint8_t v) {
    for (uint16_t i = 0; i < 300; ++i) ds_set_u8(static_cast<uint16_t>(0x2000 + i), static_cast<uint8_t>(v + i));
  }
  Bytes slot_file(int slot) { return read_whole_file(save_slot_path(slot).c_str()).value_or(Bytes{}); }

  std::string dir;
};

TEST_F(SaveWriterTest, SaveThenLoadRestoresTheBlocks) {
  fill_state(7);
  ds_write(0xA8F0, reinterpret_cast<const uint8_t*>("FIRST"), 5);
  ASSERT_TRUE(write_saved_game(4));
  Bytes file = slot_file(4);
  ASSERT_EQ(file.size(), 352u);
  EXPECT_EQ(std::memcmp(file.data(), kTag, 4), 0);
  EXPECT_EQ(std::memcmp(file.data() + 4, "FIRST", 5), 0);
  EXPECT_FALSE(std::filesystem::exists(temporary_save_path(save_slot_path(4))));

  fill_state(99);
  ASSERT_TRUE(load_saved_game(save_slot_file_name(4)));
  EXPECT_EQ(ds_u8(0x2000), 7);
  EXPECT_EQ(ds_u8(0x2000 + 299), static_cast<uint8_t>(7 + 299));
}

TEST_F(SaveWriterTest, ShortWritesContinueWithTheRest) {
  SaveFileOps ops;
  ops.write = [](int fd, const uint8_t* data, size_t size) {
    return system_save_file_ops().write(fd, data, std::min<size_t>(size, 7));
  };
  set_save_file_ops(ops);
  fill_state(3);
  ASSERT_TRUE(write_saved_game(0));
  EXPECT_EQ(slot_file(0).size(), 352u);
}

// Each step of the write failing in turn: the old save stays byte for byte,
// no temporary file is left and the writer reports the failure.
TEST_F(SaveWriterTest, AFailureAtAnyStepLeavesTheOldSaveWhole) {
  fill_state(1);
  ASSERT_TRUE(write_saved_game(2));
  const Bytes old = slot_file(2);
  const SaveFileOps sys = system_save_file_ops();

  struct Case {
    const char* step;
    SaveFileOps ops;
  };
  auto failing_write_after = [sys](size_t good_bytes, long result) {
    auto written = std::make_shared<size_t>(0);
    return [sys, good_bytes, result, written](int fd, const uint8_t* data, size_t size) -> long {
      if (*written >= good_bytes) return result;
      long n = sys.write(fd, data, std::min(size, good_bytes - *written));
      *written += static_cast<size_t>(n);
      return n;
    };
  };
  std::vector<Case> cases(7);
  cases[0].step = "create";
  cases[0].ops.create = [](const std::string&) { return -1; };
  cases[1].step = "write error at once";
  cases[1].ops.write = failing_write_after(0, -1);
  cases[2].step = "write error halfway";
  cases[2].ops.write = failing_write_after(100, -1);
  cases[3].step = "write without progress";
  cases[3].ops.write = failing_write_after(60, 0);
  cases[4].step = "flush";
  cases[4].ops.flush = [](int) { return false; };
  cases[5].step = "close";
  cases[5].ops.close = [sys](int fd) {
    sys.close(fd);
    return false;
  };
  cases[6].step = "rename";
  cases[6].ops.rename = [](const std::string&, const std::string&) { return false; };

  for (Case& c : cases) {
    fill_state(50);
    set_save_file_ops(c.ops);
    EXPECT_FALSE(write_saved_game(2)) << c.step;
    set_save_file_ops({});
    EXPECT_EQ(slot_file(2), old) << c.step;
    EXPECT_FALSE(std::filesystem::exists(temporary_save_path(save_slot_path(2)))) << c.step;
  }
}

// The rename is durable only once the directory is synced: a failed sync is
// a failed save, though the new file already stands.
TEST_F(SaveWriterTest, AFailedDirectorySyncIsAFailedSave) {
  fill_state(1);
  ASSERT_TRUE(write_saved_game(2));
  std::string synced;
  SaveFileOps ops;
  ops.sync_directory = [&synced](const std::string& directory) {
    synced = directory;
    return false;
  };
  set_save_file_ops(ops);
  fill_state(60);
  EXPECT_FALSE(write_saved_game(2));
  EXPECT_EQ(synced, dir);
  EXPECT_EQ(slot_file(2)[4 + 48], 60);
  EXPECT_FALSE(std::filesystem::exists(temporary_save_path(save_slot_path(2))));

  // The system's sync fails for a folder that is gone.
  EXPECT_FALSE(system_save_file_ops().sync_directory(dir + "/gone"));
  EXPECT_TRUE(system_save_file_ops().sync_directory(dir));
}

// A process killed in the middle of a save leaves at most a temporary file:
// the slot keeps the previous save and still loads.
TEST_F(SaveWriterTest, AnInterruptedSaveLeavesTheSlotLoadable) {
  fill_state(5);
  ASSERT_TRUE(write_saved_game(1));
  SaveFileOps ops;
  ops.write = [](int, const uint8_t*, size_t) -> long { throw std::runtime_error("killed"); };
  set_save_file_ops(ops);
  fill_state(77);
  EXPECT_THROW(write_saved_game(1), std::runtime_error);
  set_save_file_ops({});
  ASSERT_TRUE(load_saved_game(save_slot_file_name(1)));
  EXPECT_EQ(ds_u8(0x2000), 5);
}

TEST_F(SaveWriterTest, TablesTheLoaderWouldRefuseAndSlotsOutOfRangeWriteNothing) {
  EXPECT_FALSE(write_saved_game(9));
  EXPECT_FALSE(write_saved_game(-1));
  ds_set_u16(0x5BDE + 8, 0xFF00);  // the third block now runs past the image's end
  EXPECT_FALSE(write_saved_game(3));
  std::memset(ds_image + 0x5BDE, 0x01, 0x10000 - 0x5BDE);  // no terminator
  std::memset(ds_image, 0x01, 0x5BDE);
  EXPECT_FALSE(write_saved_game(3));
  EXPECT_FALSE(std::filesystem::exists(save_slot_path(3)));
}

TEST_F(SaveWriterTest, HeadersNeedAllFiftyTwoBytes) {
  uint8_t header[kSaveHeaderSize];
  EXPECT_FALSE(read_save_header(6, header));  // missing
  gamedata::write_file(save_slot_path(6), Bytes(51, 'x'));
  EXPECT_FALSE(read_save_header(6, header));
  gamedata::write_file(save_slot_path(6), Bytes(52, 'y'));
  ASSERT_TRUE(read_save_header(6, header));
  EXPECT_EQ(header[51], 'y');
  EXPECT_EQ(save_slot_file_name(6), "6.KRB");
}

}  // namespace
