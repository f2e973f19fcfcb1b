// Saved games: the size and tag checks, block placement through the image's
// own table, and the all-or-nothing commit.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/ds_image.h"
#include "engine/game_files.h"
#include "engine/saved_games.h"
#include "world/campaign_state.h"
#include "engine/sprites.h"
#include "game/startup.h"
#include "gamedata/archive_writer.h"
#include "gamedata/demo/save_blocks.h"
#include "gamedata/demo_directory.h"
#include "gamedata/save_builder.h"
#include "support/harness.h"

using gamedata::SaveBlockSpec;

namespace {

class SavedGamesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    dir = testing_support::make_temp_dir(::testing::UnitTest::GetInstance()->current_test_info()->name());
    set_game_dir(dir);
  }
  // An image holding only the table and the tag, copied into ds_image.
  void use_table(const std::vector<SaveBlockSpec>& blocks, const uint8_t tag[4]) {
    gamedata::ImageBuilder image;
    gamedata::write_save_block_table(image, blocks);
    gamedata::write_save_tag(image, tag);
    std::memcpy(ds_image, image.image().data(), kImageSize);
  }
  void write(const std::string& name, const Bytes& bytes) { gamedata::write_file(dir + "/" + name, bytes); }
  // Loads and expects a refusal that leaves every byte of the image as it was.
  void expect_refused(const std::string& name) {
    std::vector<uint8_t> before(ds_image, ds_image + kImageSize);
    EXPECT_FALSE(load_saved_game(name)) << name;
    EXPECT_EQ(std::memcmp(ds_image, before.data(), kImageSize), 0) << name;
  }

  std::string dir;
  const uint8_t tag[4] = {0xAB, 0xCD, 0xEF, 0x01};
};

TEST_F(SavedGamesTest, BlocksGoToTheirPlacesInTableOrder) {
  use_table({{0x1000, 4}, {0x2000, 2}}, tag);
  write("0.KRB", {0xAB, 0xCD, 0xEF, 0x01, 0x23, 0x45});
  ASSERT_TRUE(load_saved_game("0.KRB"));
  EXPECT_EQ(ds_u32(0x1000), 0x01EFCDABu);
  EXPECT_EQ(ds_u16(0x2000), 0x4523);
  EXPECT_EQ(ds_u8(0x1004), 0);
  EXPECT_EQ(ds_u8(0x2002), 0);
}

TEST_F(SavedGamesTest, FilesOfTheWrongSizeOrTagAreRefused) {
  use_table({{0x1000, 4}, {0x2000, 2}}, tag);
  ds_set_u8(0x1000, 0x77);
  write("long.KRB", {0xAB, 0xCD, 0xEF, 0x01, 0x23, 0x45, 0x67});
  write("short.KRB", {0xAB, 0xCD, 0xEF, 0x01, 0x23});
  write("tag.KRB", {0xAC, 0xCD, 0xEF, 0x01, 0x23, 0x45});
  write("tag4.KRB", {0xAB, 0xCD, 0xEF, 0x02, 0x23, 0x45});
  write("empty.KRB", {});
  for (const char* name : {"long.KRB", "short.KRB", "tag.KRB", "tag4.KRB", "empty.KRB", "missing.KRB"})
    expect_refused(name);
}

TEST_F(SavedGamesTest, AnEmptyTableAcceptsNoFile) {
  // The sum is 0, and a file of 0 bytes holds no tag to compare.
  use_table({}, tag);
  write("0.KRB", {});
  expect_refused("0.KRB");
}

TEST_F(SavedGamesTest, TheSlotIsFoundUnderItsLowerCaseName) {
  use_table({{0x1000, 4}, {0x2000, 2}}, tag);
  write("3.krb", {0xAB, 0xCD, 0xEF, 0x01, 0x23, 0x45});
  EXPECT_TRUE(load_saved_game("3.KRB"));
  EXPECT_EQ(ds_u16(0x2000), 0x4523);
}

TEST_F(SavedGamesTest, EachEntryIsReadFromTheImageAsTheBlocksBeforeLeftIt) {
  // The first block covers the table itself and moves the second block from
  // 0x2000 to 0x3000 (its length stays 2, so the size check still holds).
  use_table({{0x5BDA, 12}, {0x2000, 2}}, tag);
  Bytes file = {0xAB, 0xCD, 0xEF, 0x01,  // 0x5BDA: the tag bytes
                0xDA, 0x5B, 12, 0,       // entry 0 unchanged
                0x00, 0x30, 2, 0,        // entry 1 now (0x3000, 2)
                0x11, 0x22};
  write("1.KRB", file);
  ASSERT_TRUE(load_saved_game("1.KRB"));
  EXPECT_EQ(ds_u16(0x3000), 0x2211);
  EXPECT_EQ(ds_u16(0x2000), 0);
}

TEST_F(SavedGamesTest, UnsafeTablesAndBlocksChangeNothing) {
  struct Case {
    const char* what;
    std::vector<SaveBlockSpec> blocks;
    Bytes file;
  } cases[] = {
      // A block reaching past the end of the image.
      {"past the image", {{0x1000, 4}, {0xFFFF, 2}}, {0xAB, 0xCD, 0xEF, 0x01, 0x55, 0x66}},
      // The first block rewrites the second entry to a longer block than the
      // file holds; the first block must not be kept either.
      {"past the file",
       {{0x5BDE, 8}, {0x2000, 2}},
       {0xDE, 0x5B, 8, 0, 0x00, 0x20, 0x40, 0x00, 0x11, 0x22}},
  };
  for (const Case& c : cases) {
    uint8_t file_tag[4] = {c.file[0], c.file[1], c.file[2], c.file[3]};
    use_table(c.blocks, file_tag);
    write("x.KRB", c.file);
    expect_refused("x.KRB");
  }
}

TEST_F(SavedGamesTest, ATableWithoutTerminatorIsWalkedABoundedNumberOfEntries) {
  std::memset(ds_image, 0x01, kImageSize);  // every length 0x0101, never 0
  write("0.KRB", Bytes(0x0101, 0x01));
  expect_refused("0.KRB");
}

TEST_F(SavedGamesTest, AGeneratedSaveRestoresTheBlocksOfTheDemoImage) {
  Bytes image = gamedata::demo_image().image();
  Bytes saved_image = image;
  const uint16_t rome_last_byte = static_cast<uint16_t>(Province(0).offset() + kProvinceSize - 1);
  saved_image[kTreasury] = 0x34;
  saved_image[kTreasury + 1] = 0x12;
  saved_image[rome_last_byte] = 0x99;
  saved_image[0xA8F0] = 'S';        // description
  Bytes file = gamedata::build_saved_game(saved_image);
  size_t total = 0;
  for (const SaveBlockSpec& b : gamedata::demo_save_blocks()) total += b.length;
  ASSERT_EQ(file.size(), total);
  write("5.KRB", file);
  std::memcpy(ds_image, image.data(), kImageSize);
  ds_set_u8(0x4000, 0x5A);  // outside every block: stays
  ASSERT_TRUE(load_saved_game("5.KRB"));
  EXPECT_EQ(ds_u16(kTreasury), 0x1234);
  EXPECT_EQ(ds_u8(rome_last_byte), 0x99);
  EXPECT_EQ(ds_u8(0xA8F0), 'S');
  EXPECT_EQ(ds_u8(0x4000), 0x5A);
}

// "--load N" through the whole start-up, ended by the harness closing the
// window; the dump shows what was loaded.
TEST_F(SavedGamesTest, StartUpLoadsTheSlotOrReportsIt) {
  gamedata::write_demo_directory(dir);
  Bytes saved_image = gamedata::demo_image().image();
  saved_image[0x634C] = 7;  // turn
  write("4.KRB", gamedata::build_saved_game(saved_image));
  Bytes short_file = gamedata::build_saved_game(saved_image);
  short_file.pop_back();
  write("6.KRB", short_file);

  auto run = [&](const char* slot, std::string& err) {
    testing_support::Harness h(50);
    std::string dump = dir + "/dump.bin";
    std::filesystem::remove(dump);
    std::string err_path = dir + "/stderr.txt";
    std::fflush(stderr);
    int saved_fd = dup(2);
    FILE* capture = std::fopen(err_path.c_str(), "w");
    dup2(fileno(capture), 2);
    int code = run_program({"orvanta", dir, "--skip-intro", "--load", slot},
                           [&dump](const char* name) -> const char* {
                             if (std::strcmp(name, "ZELK_DUMP") == 0) return dump.c_str();
                             if (std::strcmp(name, "ZELK_SEED") == 0) return "1";
                             return nullptr;
                           });
    dup2(saved_fd, 2);
    close(saved_fd);
    std::fclose(capture);
    free_sprite_bank(init_sprites);
    free_sprite_bank(init2_sprites);
    free_sprite_bank(picture_layers);
    MaybeBytes e = read_whole_file(err_path.c_str());
    err.assign(e->begin(), e->end());
    EXPECT_EQ(code, 0);
    EXPECT_TRUE(h.events.watchdog_fired());
    MaybeBytes d = read_whole_file(dump.c_str());
    return d ? (*d)[0x634C] : 0xFF;
  };
  std::string err;
  EXPECT_EQ(run("4", err), 7);
  EXPECT_EQ(err.find("could not load"), std::string::npos) << err;
  EXPECT_EQ(run("6", err), 0);
  EXPECT_NE(err.find("could not load 6.KRB\n"), std::string::npos) << err;
}

}  // namespace
