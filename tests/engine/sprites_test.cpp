// Picture members, sprite banks, raw pictures and the drawing rule, read from
// archives written by the generator.
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "support/archive_fixture.h"
#include "support/frame_fixture.h"
#include "engine/diagnostics.h"
#include "engine/display.h"
#include "engine/ds_image.h"
#include "engine/game_files.h"
#include "engine/sprites.h"
#include "gamedata/demo_directory.h"
#include "gamedata/demo/display.h"
#include "gamedata/lzss_encoder.h"
#include "gamedata/picture_builder.h"
#include "gamedata/sprite_builder.h"
#include "support/harness.h"

using gamedata::ArchiveBuilder;
using gamedata::Picture;
using gamedata::SpriteBankBuilder;
using testing_support::frame_over;
using testing_support::open_built_archive;

namespace {

// Colour c of set s is drawn as 0x40 + 16 * s + c; the page starts as 0xEE.
class SpritesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // Filling all 64 remap entries makes every drawn pixel name its set and colour. For example,
    // set 1 colour 0 lands as 0x50. No entry equals 0xEE, so an untouched pixel can always be told
    // from a drawn one.
    for (int i = 0; i < 64; ++i) ds_set_u8(static_cast<uint16_t>(kColourRemap + i), static_cast<uint8_t>(0x40 + i));
    std::memset(vga_screen, 0xEE, kPageSize);
    reset_display_state();
  }
  void TearDown() override {
    // Closing here releases the test's archive even when an ASSERT has already ended the test body
    // early.
    close_archive(archive);
    reset_display_state();
  }
  bool open(const ArchiveBuilder& builder) {
    // The running test's name goes to open_built_archive together with the builder. The result
    // tells whether the built archive opened into the fixture's member.
    return open_built_archive(archive, builder, ::testing::UnitTest::GetInstance()->current_test_info()->name());
  }
  // Reads vga_screen row-major, kScreenWidth bytes per row.
  static uint8_t at(int x, int y) { return vga_screen[y * kScreenWidth + x]; }

  Archive archive;
};

// Builds a picture header with no pixel bytes behind it, so a test can append exactly the pixel
// data it wants with concat.
Bytes header_bytes(int16_t width, uint8_t stride, uint8_t height, uint8_t transparent, uint8_t colour_set) {
  Picture p;
  p.width = width;
  p.stride = stride;
  p.height = height;
  p.transparent = transparent;
  p.colour_set = colour_set;
  return gamedata::picture_header(p);
}

// Takes its first argument by value so it can append to it and return it.
Bytes concat(Bytes a, const Bytes& b) {
  a.insert(a.end(), b.begin(), b.end());
  return a;
}

// A 16 x 8 picture with its hot spot at (2, 3) and every colour present.
Picture sample_picture() {
  Picture p(16, 8, 0);
  for (int y = 0; y < 8; ++y)
    for (int x = 0; x < 16; ++x) p.set(x, y, static_cast<uint8_t>((x + y) % 16));
  p.hot_x = 2;
  p.hot_y = 3;
  p.transparent = 0;
  p.colour_set = 1;
  return p;
}

TEST_F(SpritesTest, AHeaderOnlyPictureLoadsWithAllPixelsZero) {
  ArchiveBuilder b;
  // Width 4 with stride 2 means two pixels per byte. Two rows need 4 zero bytes. Transparent is 9,
  // so colour 0 is drawn: set 1 colour 0 gives 0x50.
  b.add_stored("blank.vtp", header_bytes(4, 2, 2, 9, 1));
  ASSERT_TRUE(open(b));
  SpriteImage pic;
  ASSERT_TRUE(load_sprite(pic, archive, "BLANK.VTP"));
  EXPECT_EQ(pic.buffer, Bytes(4, 0));
  draw_frame(pic.frame, 0, 0);
  for (int y = 0; y < 2; ++y)
    for (int x = 0; x < 4; ++x) EXPECT_EQ(at(x, y), 0x50);
  EXPECT_EQ(at(4, 0), 0xEE);
}

TEST_F(SpritesTest, OnlyWidthColumnsOfARowAreDrawn) {
  ArchiveBuilder b;
  // Pixels are read high nibble first. Row 0, bytes 12 34 56, gives colours 1..5 and drops the
  // sixth nibble. Row 1, bytes 78 9A BC, gives 7..11.
  b.add_stored("odd.vtp", concat(header_bytes(5, 3, 2, 15, 0), {0x12, 0x34, 0x56, 0x78, 0x9A, 0xBC}));
  ASSERT_TRUE(open(b));
  SpriteImage pic;
  ASSERT_TRUE(load_sprite(pic, archive, "odd.vtp"));
  draw_frame(pic.frame, 10, 10);
  const uint8_t rows[2][5] = {{1, 2, 3, 4, 5}, {7, 8, 9, 10, 11}};
  for (int y = 0; y < 2; ++y) {
    for (int k = 0; k < 5; ++k) EXPECT_EQ(at(10 + k, 10 + y), 0x40 + rows[y][k]);
    // Column 15 would be the sixth nibble (6 or 12). Width 5 stops before it.
    EXPECT_EQ(at(15, 10 + y), 0xEE);
  }
}

TEST_F(SpritesTest, StoredAndPackedPicturesGiveTheSamePixels) {
  Picture p = sample_picture();
  ArchiveBuilder b;
  gamedata::add_picture(b, "stored.vtp", p, false);
  gamedata::add_picture(b, "packed.vtp", p, true);
  // A packed stream covering only the first half: the rest stays 0.
  Bytes half(p.pixels.begin(), p.pixels.begin() + 32);
  // The sample is 16 wide, so its stride is 8 and it holds 64 bytes; `half` is its first 4 rows.
  // The loader must zero-fill whatever a short packed stream or a short stored member leaves
  // uncovered.
  b.add_raw("short.vtp", concat(gamedata::picture_header(p), gamedata::lzss_encode(half)), 0x80);
  // A stored member with only 10 pixel bytes.
  b.add_stored("cut.vtp", concat(gamedata::picture_header(p), Bytes(p.pixels.begin(), p.pixels.begin() + 10)));
  ASSERT_TRUE(open(b));
  SpriteImage stored, packed, shorter, cut;
  ASSERT_TRUE(load_sprite(stored, archive, "stored.vtp"));
  ASSERT_TRUE(load_sprite(packed, archive, "packed.vtp"));
  ASSERT_TRUE(load_sprite(shorter, archive, "short.vtp"));
  ASSERT_TRUE(load_sprite(cut, archive, "cut.vtp"));
  EXPECT_EQ(stored.buffer, p.pixels);
  EXPECT_EQ(packed.buffer, p.pixels);
  Bytes expect_short = half;
  expect_short.resize(64, 0);
  EXPECT_EQ(shorter.buffer, expect_short);
  Bytes expect_cut(p.pixels.begin(), p.pixels.begin() + 10);
  expect_cut.resize(64, 0);
  EXPECT_EQ(cut.buffer, expect_cut);
  EXPECT_EQ(packed.frame.width, 16);
  EXPECT_EQ(packed.frame.hot_x, 2);
  EXPECT_EQ(packed.frame.hot_y, 3);
  EXPECT_EQ(packed.frame.colour_set, 1);
}

TEST_F(SpritesTest, PicturesThatDoNotLoadLeaveAnEmptyPictureThatDrawsNothing) {
  ArchiveBuilder b;
  b.add_stored("good.vtp", gamedata::picture_member(sample_picture()));
  b.add_stored("tiny.vtp", Bytes(13, 0x11));
  b.add_stored("last.vtp", gamedata::picture_member(sample_picture()));
  Bytes dat = b.dat_bytes();
  // Dropping the last data byte makes the final member's recorded length run one byte past the
  // data.
  dat.pop_back();  // "last.vtp" now reaches past the data
  ASSERT_TRUE(open_archive_from_bytes(archive, b.dir_bytes(), dat));
  for (const char* name : {"missing.vtp", "tiny.vtp", "last.vtp"}) {
    SpriteImage pic;
    // Loading a good picture first checks that a failed load clears what was already in `pic`,
    // rather than keeping the old frame.
    ASSERT_TRUE(load_sprite(pic, archive, "good.vtp"));
    EXPECT_FALSE(load_sprite(pic, archive, name)) << name;
    EXPECT_EQ(pic.frame.pixels, nullptr) << name;
    EXPECT_TRUE(pic.buffer.empty()) << name;
    // Drawing the empty frame, and drawing each failing file directly, must both leave the 0xEE
    // page untouched, as the final scan checks.
    draw_frame(pic.frame, 50, 50);
    draw_picture_file(archive, name);
  }
  for (size_t i = 0; i < kPageSize; ++i) ASSERT_EQ(vga_screen[i], 0xEE) << i;
}

TEST_F(SpritesTest, DrawPictureFileDrawsAtTheOriginIntoTheDrawTarget) {
  ArchiveBuilder b;
  Picture p = sample_picture();
  // Negative hot spot values put the top-left at (10, 20) when drawn at the origin. For example,
  // colour 1 at (1, 0) lands at (11, 20), and (15, 7) lands at (25, 27).
  p.hot_x = -10;
  p.hot_y = -20;
  gamedata::add_picture(b, "pic.vtp", p, true);
  ASSERT_TRUE(open(b));
  std::memset(back_buffer, 0xEE, kPageSize);
  draw_target = back_buffer;
  draw_picture_file(archive, "pic.vtp");
  reset_display_state();
  EXPECT_EQ(back_buffer[20 * kScreenWidth + 11], 0x40 + 16 + 1);  // colour 1 at (1, 0)
  EXPECT_EQ(back_buffer[20 * kScreenWidth + 10], 0xEE);           // colour 0 is transparent
  EXPECT_EQ(back_buffer[27 * kScreenWidth + 25], 0x40 + 16 + 6);  // (15, 7): (15 + 7) % 16
  EXPECT_EQ(at(11, 20), 0xEE);
}

TEST_F(SpritesTest, HotSpotAndRowClip) {
  std::vector<uint8_t> pixels(2 * 100, 0x11);  // 4 x 100, every pixel colour 1
  SpriteFrame f = frame_over(pixels, 4, 2, 100, 0);
  f.hot_x = -10;
  f.hot_y = -20;
  // With the top panel clip on, the first allowed row is 61; clip_bottom keeps row 100 and drops
  // rows below it. The frame covers rows 20..119, so only rows 61..100 show.
  top_panel_clip = 1;
  clip_bottom = 100;
  draw_frame(f, 0, 0);  // top-left (10, 20), rows 20..119
  for (int y = 19; y <= 121; ++y) {
    bool drawn = y >= 61 && y <= 100;
    EXPECT_EQ(at(10, y), drawn ? 0x41 : 0xEE) << y;
    EXPECT_EQ(at(13, y), drawn ? 0x41 : 0xEE) << y;
    EXPECT_EQ(at(14, y), 0xEE) << y;
  }
}

TEST_F(SpritesTest, ColumnsOffTheScreenAreNotDrawnIntoNeighbouringRows) {
  std::vector<uint8_t> pixels(3 * 2, 0x22);  // 6 x 2
  SpriteFrame f = frame_over(pixels, 6, 3, 2, 0);
  // The 6-wide frame at x = -2 covers columns -2..3 and shows 0..3. At 316 it covers 316..321 and
  // shows 316..319. Neither overflow may land in the previous or next row.
  draw_frame(f, -2, 10);
  draw_frame(f, 316, 10);
  // Drawn at y = -1 and y = 199, each frame's 2 rows are cut to row 0 and row 199 respectively.
  draw_frame(f, 0, -1);   // row -1 off the top
  draw_frame(f, 0, 199);  // row 200 off the bottom
  for (int y = 9; y <= 12; ++y)
    for (int x : {0, 3, 4, 315, 316, 319}) {
      bool drawn = (y == 10 || y == 11) && (x <= 3 || x >= 316);
      EXPECT_EQ(at(x, y), drawn ? 0x42 : 0xEE) << x << "," << y;
    }
  EXPECT_EQ(at(0, 0), 0x42);
  EXPECT_EQ(at(0, 199), 0x42);
  EXPECT_EQ(at(319, 9), 0xEE);  // not wrapped into the row above
}

TEST_F(SpritesTest, AFrameWiderThanItsRowsDrawsNothingBeyondItsData) {
  // Exactly the frame's bytes, so reading past them would be caught.
  std::vector<uint8_t> pixels = {0x12, 0x34, 0x56, 0x78};
  // Stride 2 holds only 4 pixels per row, although width claims 9. Row 0 (12 34) draws colours
  // 1..4. Row 1 (56 78) ends in colour 8, which gives 0x48 at (3, 1).
  SpriteFrame f = frame_over(pixels, 9, 2, 2, 15);  // wider than twice the stride
  draw_frame(f, 0, 0);
  EXPECT_EQ(at(0, 0), 0x41);
  EXPECT_EQ(at(3, 0), 0x44);
  EXPECT_EQ(at(3, 1), 0x48);
  for (int x = 4; x < 10; ++x) {
    EXPECT_EQ(at(x, 0), 0xEE) << x;
    EXPECT_EQ(at(x, 1), 0xEE) << x;
  }
  // A frame claiming more rows than its bytes hold draws only the rows it has.
  f.width = 4;
  f.height = 3;
  // Five bytes hold two whole rows of stride 2. The third row would need bytes 4..5 and is
  // skipped, so row 11 starts with colour 5 and row 12 stays blank.
  f.pixel_bytes = 5;
  draw_frame(f, 0, 10);
  EXPECT_EQ(at(0, 11), 0x45);
  EXPECT_EQ(at(0, 12), 0xEE);
}

TEST_F(SpritesTest, BankFramesAndTheirPixelOffsets) {
  Picture p(4, 2, 0);  // stride 2, height 2: 4 bytes
  p.colour_set = 0;
  SpriteBankBuilder bank;
  bank.add_data({0xA1, 0xA2, 0xA3, 0xA4, 0xA5, 0xA6});
  bank.add_header(p, 0);  // none
  bank.add_header(p, 1);  // none
  bank.add_header(p, 2);  // the first byte of the data
  bank.add_header(p, 4);  // bytes 2..5: the last that fits
  bank.add_header(p, 5);  // bytes 3..6: one past the end
  // An offset this large cannot fit in the 6 data bytes, so this frame must come out with no
  // pixels as well.
  bank.add_header(p, 0xFFFFFFFFu);
  ArchiveBuilder b;
  bank.add_to(b, "TST", false);
  ASSERT_TRUE(open(b));
  SpriteBank loaded;
  ASSERT_TRUE(load_sprite_bank(loaded, archive, "TST"));
  ASSERT_EQ(loaded.frame_count(), 6u);
  const uint8_t* data = loaded.pixel_data.data();
  EXPECT_EQ(loaded.frames[0].pixels, nullptr);
  EXPECT_EQ(loaded.frames[1].pixels, nullptr);
  EXPECT_EQ(loaded.frames[2].pixels, data);
  EXPECT_EQ(loaded.frames[3].pixels, data + 2);
  EXPECT_EQ(loaded.frames[4].pixels, nullptr);
  EXPECT_EQ(loaded.frames[5].pixels, nullptr);
  for (const SpriteFrame& f : loaded.frames) draw_frame(f, 0, 0);
  // Frames 2 and 3 both start with a byte whose high nibble is A (0xA1 and 0xA3). Set 0 colour 10
  // gives 0x4A.
  EXPECT_EQ(at(0, 0), 0x40 + 0x0A);  // frames 2 and 3 only
  // Freeing must empty the frames and both byte buffers, so the bank can be reloaded or dropped.
  free_sprite_bank(loaded);
  EXPECT_EQ(loaded.frame_count(), 0u);
  EXPECT_TRUE(loaded.pixel_data.empty());
  EXPECT_TRUE(loaded.header_data.empty());
}

TEST_F(SpritesTest, BankFrameCountComesFromWholeHeaders) {
  SpriteBankBuilder two;
  two.add_frame(sample_picture());
  two.add_frame(sample_picture());
  ArchiveBuilder b;
  // Two headers plus 2 bytes make 30 bytes. The count is 30 / 14 = 2, and the trailing partial
  // header is ignored.
  b.add_stored("TWOHDR.LZW", concat(two.header_member(), {0, 0}));  // 30 bytes
  b.add_stored("TWODAT.LZW", two.data_member());
  // Thirteen bytes are less than one whole header, so this bank loads with zero frames; an empty
  // DAT member is accepted.
  b.add_stored("NONEHDR.LZW", Bytes(13, 0));
  b.add_stored("NONEDAT.LZW", {});
  b.add_stored("HALFHDR.LZW", two.header_member());
  ASSERT_TRUE(open(b));
  SpriteBank bank;
  ASSERT_TRUE(load_sprite_bank(bank, archive, "TWO"));
  EXPECT_EQ(bank.frame_count(), 2u);
  EXPECT_EQ(bank.frames[1].pixels, bank.pixel_data.data() + 64);
  ASSERT_TRUE(load_sprite_bank(bank, archive, "NONE"));
  EXPECT_EQ(bank.frame_count(), 0u);
  // Without a DAT member the load fails and leaves the bank empty, header bytes included.
  EXPECT_FALSE(load_sprite_bank(bank, archive, "HALF"));  // no DAT member
  EXPECT_EQ(bank.frame_count(), 0u);
  EXPECT_TRUE(bank.header_data.empty());
  EXPECT_FALSE(load_sprite_bank(bank, archive, "MISS"));
}

TEST_F(SpritesTest, PackedBankWithTheLongestMemberNames) {
  SpriteBankBuilder layers;
  layers.add_frame(sample_picture());
  Picture other(7, 3, 4);
  other.hot_x = -1;
  // Picture(7, 3, 4) fills every pixel with colour 4. Each byte is then 0x44, and the stride is (7
  // + 1) / 2 = 4.
  layers.add_frame(other);
  ArchiveBuilder b;
  // "MMENUHDR.LZW" is eight characters before the dot, the longest name used here, and it is
  // stored packed.
  layers.add_to(b, "MMENU", true);
  ASSERT_TRUE(open(b));
  ASSERT_NE(find_archive_member(archive, "MMENUHDR.LZW"), nullptr);
  SpriteBank bank;
  ASSERT_TRUE(load_sprite_bank(bank, archive, "MMENU"));
  ASSERT_EQ(bank.frame_count(), 2u);
  EXPECT_EQ(Bytes(bank.frames[0].pixels, bank.frames[0].pixels + 64), sample_picture().pixels);
  EXPECT_EQ(bank.frames[1].width, 7);
  EXPECT_EQ(bank.frames[1].stride, 4);
  EXPECT_EQ(bank.frames[1].hot_x, -1);
  EXPECT_EQ(bank.frames[1].pixels[0], 0x44);
}

TEST_F(SpritesTest, RawPicturesFillBackBufferFromTheFirstPixel) {
  Bytes page = gamedata::raw_picture("RAW", 32);
  ArchiveBuilder b;
  b.add_stored("small.lzw", Bytes(1000, 0x33));
  b.add_packed("world.lzw", page);
  b.add_stored("big.lzw", Bytes(65000, 0x44));
  ASSERT_TRUE(open(b));

  std::memset(back_buffer, 0xEE, kPageSize);
  // Raw data is copied into back_buffer from offset 0. A 1000-byte member fills only bytes 0..999
  // and leaves the rest.
  ASSERT_TRUE(load_raw_picture(archive, "small.lzw"));
  EXPECT_EQ(back_buffer[999], 0x33);
  EXPECT_EQ(back_buffer[1000], 0xEE);
  EXPECT_EQ(back_buffer[kPageSize - 1], 0xEE);

  ASSERT_TRUE(load_raw_picture(archive, "world.lzw"));
  EXPECT_EQ(std::memcmp(back_buffer, page.data(), kPageSize), 0);

  // A member longer than a page still succeeds and fills back_buffer to its last byte.
  ASSERT_TRUE(load_raw_picture(archive, "big.lzw"));
  EXPECT_EQ(back_buffer[kPageSize - 1], 0x44);

  std::memset(back_buffer, 0xEE, kPageSize);
  // A missing member returns false and leaves back_buffer as it was.
  EXPECT_FALSE(load_raw_picture(archive, "none.lzw"));
  EXPECT_EQ(back_buffer[0], 0xEE);
}

TEST(DemoDirectory, HoldsTheStartUpBanksAndTheDemoPicture) {
  std::string dir = testing_support::make_temp_dir("demo_banks");
  gamedata::write_demo_directory(dir);
  // Archives are opened by base name from the directory set here, so the demo files must be
  // written first.
  set_game_dir(dir);
  Archive minit, zelk;
  ASSERT_TRUE(open_archive(minit, "MINIT"));
  ASSERT_TRUE(open_archive(zelk, "ZELK"));
  SpriteBank init, init2, layers;
  ASSERT_TRUE(load_sprite_bank(init, minit, "INIT"));
  ASSERT_TRUE(load_sprite_bank(init2, minit, "INIT2"));
  ASSERT_TRUE(load_sprite_bank(layers, zelk, "MMENU"));
  ASSERT_GE(init.frame_count(), 1u);
  const SpriteFrame& cursor = init.frames[0];
  EXPECT_NE(cursor.pixels, nullptr);
  // The first INIT frame is read as the cursor and must fit within 32 x 32.
  EXPECT_LE(cursor.width, 32);
  EXPECT_LE(cursor.height, 32);
  EXPECT_GE(init2.frame_count(), 1u);
  EXPECT_GE(layers.frame_count(), 1u);
  SpriteImage picture;
  ASSERT_TRUE(load_sprite(picture, zelk, gamedata::kDemoPictureName));
  EXPECT_EQ(picture.frame.width, 320);
  EXPECT_EQ(picture.frame.height, 200);
  close_archive(minit);
  close_archive(zelk);
}

// The demo as written says nothing: every picture, bank and member of every
// archive reads without a line on standard error.
TEST(DemoDirectory, EveryPictureBankAndMemberReadsWithoutAReport) {
  std::string dir = testing_support::make_temp_dir("demo_reads_silently");
  gamedata::write_demo_directory(dir);
  set_game_dir(dir);
  // Report state is reset before and after the scan, so reports from other tests neither show up
  // here nor carry over.
  reset_data_reports();
  size_t pictures = 0, banks = 0, others = 0;
  ::testing::internal::CaptureStderr();
  for (const auto& file : std::filesystem::directory_iterator(dir)) {
    // Each archive is opened through the stem of its ".DIR" file.
    if (file.path().extension() != ".DIR") continue;
    Archive archive;
    ASSERT_TRUE(open_archive(archive, file.path().stem().string())) << file.path();
    for (const ArchiveEntry& entry : archive.entries) {
      const std::string name = entry.name;
      const auto ends_with = [&](std::string_view end) {
        return name.size() >= end.size() && name.compare(name.size() - end.size(), end.size(), end) == 0;
      };
      if (ends_with(".vtp")) {
        SpriteImage picture;
        EXPECT_TRUE(load_sprite(picture, archive, name)) << name;
        ++pictures;
      } else if (ends_with("HDR.LZW")) {
        SpriteBank bank;
        // The bank name is the member name without its seven-character "HDR.LZW" suffix.
        EXPECT_TRUE(load_sprite_bank(bank, archive, name.substr(0, name.size() - 7))) << name;
        ++banks;
      } else {
        EXPECT_TRUE(read_archive_member(archive, name)) << name;
        ++others;
      }
    }
  }
  EXPECT_EQ(::testing::internal::GetCapturedStderr(), "");
  // These lower bounds confirm that the loop really visited the demo's members, so an empty stderr
  // is not empty only because nothing was read.
  EXPECT_GT(pictures, 40u);
  EXPECT_GT(banks, 30u);
  EXPECT_GT(others, 40u);
  reset_data_reports();
}

}  // namespace
