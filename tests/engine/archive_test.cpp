/*
 * Checks the archive reader against DIR/DAT pairs that ArchiveBuilder writes into a fresh
 * temporary folder, which each test sets as the game folder. The tests cover opening an archive by
 * its base name, case-insensitive member lookup, stored and packed members, refusal of malformed
 * directory or data files, bounds checks on member offsets, and reading loose game files. The last
 * test builds one large archive of damaged pictures, packed streams and sprite banks, then cuts
 * one byte off its data file. Each of its cases checks both the read's result and the exact line
 * that read leaves on standard error. Because a fault is reported once a run, the order of those
 * cases matters.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>

#include "engine/archive.h"
#include "engine/diagnostics.h"
#include "engine/game_files.h"
#include "engine/sprites.h"
#include "gamedata/archive_writer.h"
#include "gamedata/picture_builder.h"
#include "gamedata/sprite_builder.h"
#include "support/harness.h"

using gamedata::ArchiveBuilder;
using gamedata::write_file;
using testing_support::make_temp_dir;

namespace {

// Gives each test its own folder and makes it the game folder, so fixed names such as T.DIR in one
// test never meet another test's files.
class ArchiveTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The folder is named after the running test, which keeps folders apart even though several
    // tests write the same file names.
    dir_ = make_temp_dir(::testing::UnitTest::GetInstance()->current_test_info()->name());
    // This must come before any open_archive or read_game_file call, because the tests pass bare
    // names that are resolved against this folder.
    set_game_dir(dir_);
  }
  std::string dir_;
};

TEST_F(ArchiveTest, ReadsStoredAndPackedMembersCaseInsensitively) {
  ArchiveBuilder b;
  b.add_stored("cmap.bin", {1, 2, 3});
  // A packed member is read back in its unpacked form, so the 300 bytes compared are the ones
  // given here, not the builder's packed stream.
  b.add_packed("title.vtp", Bytes(300, 9));
  b.add_stored("cmap.bin", {4});  // a later twin is never found
  // A member of zero length reads as present and empty, which is different from the none that a
  // missing name gives.
  b.add_stored("empty", {});
  b.write(dir_, "ZELK");

  Archive a;
  ASSERT_TRUE(open_archive(a, "ZELK"));
  EXPECT_EQ(read_archive_member(a, "CMAP.BIN"), (Bytes{1, 2, 3}));
  EXPECT_EQ(read_archive_member(a, "Title.VTP"), Bytes(300, 9));
  EXPECT_EQ(read_archive_member(a, "empty"), Bytes{});
  // The lookup compares whole names, so a name one character shorter or longer than the stored one
  // finds nothing.
  EXPECT_FALSE(read_archive_member(a, "cmap.bi"));
  EXPECT_FALSE(read_archive_member(a, "cmap.bin2"));
  close_archive(a);
  // Closing clears the archive, so empty() holds afterwards.
  EXPECT_TRUE(a.empty());
  close_archive(a);  // closing an empty archive is harmless
}

TEST_F(ArchiveTest, FindsFilesInThreeLetterCaseFormsOnly) {
  ArchiveBuilder b;
  b.add_stored("x", {1});
  // Only lower-case file names are written, so both calls below must find them through a
  // lower-case form of the base name.
  write_file(dir_ + "/zelk.dir", b.dir_bytes());
  write_file(dir_ + "/zelk.dat", b.dat_bytes());
  Archive a;
  EXPECT_TRUE(open_archive(a, "ZELK"));
  EXPECT_TRUE(open_archive(a, "Zelk"));  // lower-case form

  write_file(dir_ + "/Minit.DIR", b.dir_bytes());
  write_file(dir_ + "/Minit.DAT", b.dat_bytes());
  // A mixed-case name such as Minit.DIR is not among the forms tried, so this open fails.
  EXPECT_FALSE(open_archive(a, "MINIT"));
  // The archive was open from the successful call above, so a failed open also drops what was open
  // before.
  EXPECT_TRUE(a.empty());
}

TEST_F(ArchiveTest, RefusesMalformedArchives) {
  ArchiveBuilder b;
  b.add_stored("x", {1});
  Bytes good_dat = b.dat_bytes();
  struct Case {
    const char* what;
    Bytes dir, dat;
    bool opens;
  } cases[] = {
      {"empty directory", {}, good_dat, true},
      {"directory of 21 bytes", Bytes(21, 0), good_dat, false},
      {"data of 3 bytes", {}, {0xCA, 0xCA, 0xD0}, false},
      {"wrong magic", {}, {0xCA, 0xCA, 0xD0, 0xD1}, false},
      {"magic alone", {}, {0xCA, 0xCA, 0xD0, 0xD0}, true},
  };
  // Each case writes both files afresh over the same T pair, so a case never depends on the one
  // before it.
  for (const Case& c : cases) {
    write_file(dir_ + "/T.DIR", c.dir);
    write_file(dir_ + "/T.DAT", c.dat);
    Archive a;
    // The case's description labels any failure.
    EXPECT_EQ(open_archive(a, "T"), c.opens) << c.what;
    if (c.opens) {
      // Every case that opens has an empty directory, so no member can be found.
      EXPECT_FALSE(read_archive_member(a, "x")) << c.what;
    }
  }
  // T.DAT still exists from the last case; a missing directory file alone is enough to refuse the
  // open.
  std::filesystem::remove(dir_ + "/T.DIR");
  Archive a;
  EXPECT_FALSE(open_archive(a, "T"));
}

TEST_F(ArchiveTest, MemberMustLieInsideTheData) {
  ArchiveBuilder b;
  // Flag 0 stores the bytes as given; as the only member, they end on the last byte of T.DAT.
  b.add_raw("edge", {1, 2, 3}, 0);
  Bytes dir = b.dir_bytes();
  Bytes dat = b.dat_bytes();
  // The directory and data bytes are kept and rewritten below, so each variation changes only the
  // bytes the test names.
  write_file(dir_ + "/T.DIR", dir);
  write_file(dir_ + "/T.DAT", dat);
  Archive a;
  ASSERT_TRUE(open_archive(a, "T"));
  EXPECT_EQ(read_archive_member(a, "edge"), (Bytes{1, 2, 3}));  // ends exactly at the end

  dir[4] = 4;  // one byte more
  write_file(dir_ + "/T.DIR", dir);
  // Reopening the same Archive picks up the rewritten directory.
  ASSERT_TRUE(open_archive(a, "T"));
  EXPECT_FALSE(read_archive_member(a, "edge"));

  // An offset near 2^32 must not wrap around into the data.
  dir[4] = 3;
  // With offset 0xFFFFFFFF and size 3, the sum 0x100000002 would wrap to 2 in 32 bits, which lies
  // inside the data, so the bounds check must not add in 32 bits.
  dir[0] = dir[1] = dir[2] = dir[3] = 0xFF;
  write_file(dir_ + "/T.DIR", dir);
  ASSERT_TRUE(open_archive(a, "T"));
  EXPECT_FALSE(read_archive_member(a, "edge"));
}

TEST_F(ArchiveTest, NameByteEighteenIsCleared) {
  Bytes dir(20, 0);
  dir[0] = 4;  // offset 4, size 0
  // Thirteen 'a' bytes fill bytes 6 through 18; the reads below show that only twelve count as the
  // name.
  for (int i = 0; i < 13; ++i) dir[6 + i] = 'a';
  write_file(dir_ + "/T.DIR", dir);
  write_file(dir_ + "/T.DAT", {0xCA, 0xCA, 0xD0, 0xD0});
  Archive a;
  ASSERT_TRUE(open_archive(a, "T"));
  // The twelve-letter name finds the member; its size 0 gives empty bytes rather than none.
  EXPECT_EQ(read_archive_member(a, "aaaaaaaaaaaa"), Bytes{});
  EXPECT_FALSE(read_archive_member(a, "aaaaaaaaaaaaa"));
}

TEST_F(ArchiveTest, PackedMemberTooShortForItsLengthGivesNone) {
  ArchiveBuilder b;
  // Flag 0x80 marks the member packed; a packed member starts with a four-byte little-endian
  // length, as the members of the last test show, and three bytes cannot hold it.
  b.add_raw("p", {3, 0, 0}, 0x80);
  b.write(dir_, "T");
  Archive a;
  ASSERT_TRUE(open_archive(a, "T"));
  EXPECT_FALSE(read_archive_member(a, "p"));
}

TEST_F(ArchiveTest, ReadGameFile) {
  write_file(dir_ + "/empty.bin", {});
  // The name is asked for in upper case and found in lower case, and an empty file reads as empty
  // bytes, not none.
  EXPECT_EQ(read_game_file("EMPTY.BIN"), Bytes{});
  // A name of 256 characters gives none.
  EXPECT_FALSE(read_game_file(std::string(256, 'a')));
  EXPECT_FALSE(read_game_file("missing"));
  std::filesystem::create_directories(dir_ + "/sub");
  EXPECT_FALSE(read_game_file("sub"));  // a directory is not a file
  // With the game folder cleared, names are no longer looked up under the temporary folder.
  set_game_dir("");
  EXPECT_FALSE(read_game_file("no-such-file-at-the-root"));
}

}  // namespace

// What a screen cannot use is said on standard error, one line naming the
// archive, the member and the folder, once a run; the reads fail as before.
TEST_F(ArchiveTest, UnusableDataIsReportedOnceOnStandardError) {
  // Clears the record of what has already been reported, so earlier tests cannot silence the lines
  // these cases expect.
  reset_data_reports();
  ArchiveBuilder b;
  b.add_raw("bad.lzw", {1, 2}, 0x80);  // no room for the packed length
  // Three stored bytes are fewer than a picture's header, so load_sprite refuses them.
  b.add_stored("short.vtp", {1, 2, 3});
  // Sixteen stored bytes that read whole, for the case that expects no line.
  b.add_stored("whole", Bytes(16, 5));
  // Length 8, then a flag byte and one literal: the stream ends after 'A'.
  b.add_raw("few.lzw", {8, 0, 0, 0, 0x01, 0x41}, 0x80);
  // The first four bytes give a length of 0xFFFFFFF0, which a stream of one more byte cannot meet,
  // so the read gives none and reports it malformed.
  b.add_raw("huge.lzw", {0xF0, 0xFF, 0xFF, 0xFF, 0xFF, 0x41}, 0x80);
  gamedata::Picture picture(4, 2, 1);  // stride 2: 4 bytes of pixels
  // The same picture is added stored and packed, and both must load without a report.
  gamedata::add_picture(b, "good.vtp", picture, false);
  gamedata::add_picture(b, "packed.vtp", picture, true);
  gamedata::Picture flat = picture;
  // A width of 0 still loads and draws nothing, but it is reported as malformed.
  flat.width = 0;
  gamedata::add_picture(b, "flat.vtp", flat, false);
  gamedata::Picture backwards = picture;  // the first u32 reads 0xFFFFFFF0
  backwards.width = -16;
  backwards.hot_x = -1;
  gamedata::add_picture(b, "back.vtp", backwards, true);
  gamedata::Picture no_rows = picture;
  // No rows and no pixel bytes: this loads and is reported as malformed.
  no_rows.height = 0;
  no_rows.pixels.clear();
  gamedata::add_picture(b, "norows.vtp", no_rows, false);
  // A header followed by three pixel bytes, one fewer than the four that stride 2 over two rows
  // needs.
  Bytes three_pixels = gamedata::picture_header(picture);
  three_pixels.insert(three_pixels.end(), {0x11, 0x11, 0x11});
  b.add_raw("three.vtp", three_pixels, 0);
  Bytes one_packed_pixel = gamedata::picture_header(picture);
  one_packed_pixel.insert(one_packed_pixel.end(), {0x01, 0x11});
  // Flagged packed, the bytes after the header form a stream whose single literal gives one pixel
  // byte of four.
  b.add_raw("onepix.vtp", one_packed_pixel, 0x80);
  // The bank header member's packed length asks for 28 bytes, but its stream yields one.
  b.add_raw("shortHDR.LZW", {28, 0, 0, 0, 0x01, 0x04}, 0x80);
  b.add_stored("shortDAT.LZW", {1});
  // Length 3, then a flag byte and two literals.
  b.add_raw("onebyte.lzw", {3, 0, 0, 0, 0x03, 0x41, 0x42}, 0x80);
  b.add_raw("zero.lzw", {0, 0, 0, 0, 0x01, 0x41}, 0x80);
  b.add_raw("nothing.lzw", {0, 0, 0, 0, 0xFF}, 0x80);  // a flag byte and no items
  gamedata::Picture no_stride = picture;
  // Stride 0 with no pixels: it loads, and the report calls it malformed.
  no_stride.stride = 0;
  no_stride.pixels.clear();
  gamedata::add_picture(b, "nostride.vtp", no_stride, false);
  gamedata::Picture narrow = picture;  // 5 pixels do not fit in 2 bytes a row
  narrow.width = 5;
  gamedata::add_picture(b, "narrow.vtp", narrow, true);
  // Banks: INIT2 as the demo has it, whole or damaged.
  gamedata::SpriteBankBuilder faces;
  faces.add_frame(picture);
  faces.add_frame(picture);
  // The third header has offset 0, so the bank has three frames and the last has no pixels.
  faces.add_header(picture, 0);  // a frame without pixels, as the format allows
  faces.add_to(b, "whole", false);
  // The whole header member is kept so that truncated copies of it can be stored below.
  const Bytes face_headers = faces.header_member();
  // Each cut bank pairs a stored header member truncated to `length` bytes with the whole data
  // member; in the case below, 0, 9 and 13 bytes give no frame and 15 gives one.
  for (size_t length : {0, 9, 13, 15}) {
    const std::string base = "cut" + std::to_string(length);
    b.add_stored(base + "HDR.LZW", Bytes(face_headers.begin(), face_headers.begin() + length));
    b.add_stored(base + "DAT.LZW", faces.data_member());
  }
  gamedata::SpriteBankBuilder counts, deep;
  gamedata::Picture huge = picture;
  huge.stride = huge.height = 0xFF;
  huge.width = 0x7FFF;
  // One frame at offset 2 claiming 255 rows of stride 255 and width 0x7FFF is reported in the
  // header member as malformed.
  counts.add_header(huge, 2);
  counts.add_to(b, "count", false);
  huge.width = 4;  // fits its rows, which reach past the data
  deep.add_frame(picture);
  // Here the second frame fits its own rows, but 255 rows of 255 bytes at offset 2 reach past the
  // data member, so that member is reported.
  deep.add_header(huge, 2);
  deep.add_to(b, "deep", false);
  // Offsets 0 and 1 mean a frame without pixels, whatever its header holds.
  gamedata::SpriteBankBuilder at_one, blank, both;
  at_one.add_frame(picture);
  // The second header describes a whole picture but has offset 1, so it loads without pixels and
  // without a report.
  at_one.add_header(picture, 1);
  at_one.add_to(b, "one", false);
  blank.add_header(gamedata::Picture{}, 0);
  blank.add_to(b, "blank", false);
  // Both faults of one bank, each in its own member.
  both.add_frame(picture);
  // A width-0 frame makes the header member malformed, and the offset of 1000 below lies past the
  // data member, giving one line for each member.
  both.add_header(flat, 2);
  both.add_header(picture, 1000);
  both.add_to(b, "both", false);
  // The bank's header member has packed length 0 yet holds a literal, so it is malformed and the
  // bank loads no frames.
  b.add_raw("zeroHDR.LZW", {0, 0, 0, 0, 0x01, 0x41}, 0x80);
  b.add_stored("zeroDAT.LZW", {});
  // A member name holding ESC and a vertical tab, with three bytes that are too short for a
  // picture header, so the report must escape those bytes.
  b.add_stored("e\x1b[2J\vA.vtp", Bytes(3, 0));
  // This is the last member added, and trimming MNEGO.DAT by one byte below leaves it one byte
  // short, which its case reports as cut short.
  b.add_stored("cut", Bytes(40, 7));
  b.write(dir_, "MNEGO");
  // Drops the final byte of the data file after the directory has been written, so the directory
  // still promises that byte.
  std::filesystem::resize_file(dir_ + "/MNEGO.DAT", std::filesystem::file_size(dir_ + "/MNEGO.DAT") - 1);
  // The common middle of every report line, naming the archive pair and its folder.
  const std::string where = " of MNEGO.DIR/DAT in " + dir_ + ": ";
  // The bank `base` of MNEGO; empty when it does not load.
  const auto bank_of = [](const char* base) {
    // Each call opens its own archive, so banks never share state between cases.
    Archive a;
    SpriteBank s;
    open_archive(a, "MNEGO");
    load_sprite_bank(s, a, base);
    return s;
  };
  // `read` returns true when the outcome is the expected one, and `line` holds the exact text that
  // outcome must write to standard error, empty when none.
  struct Case {
    const char* what;
    std::function<bool()> read;
    std::string line;
  } cases[] = {
      {"a missing member", [] { Archive a; open_archive(a, "MNEGO"); return !read_archive_member(a, "rome.vtp"); },
       "cannot use rome.vtp" + where + "missing\n"},
      {"the same again", [] { Archive a; open_archive(a, "MNEGO"); return !read_archive_member(a, "rome.vtp"); }, ""},
      {"a member cut short", [] { Archive a; open_archive(a, "MNEGO"); return !read_archive_member(a, "cut"); },
       "cannot use cut" + where + "cut short\n"},
      {"a malformed packed member",
       [] { Archive a; open_archive(a, "MNEGO"); return !read_archive_member(a, "bad.lzw"); },
       "cannot use bad.lzw" + where + "malformed\n"},
      {"a picture shorter than its header",
       [] { Archive a; SpriteImage p; open_archive(a, "MNEGO"); return !load_sprite(p, a, "short.vtp"); },
       "cannot use short.vtp" + where + "shorter than a picture's header\n"},
      {"a packed member whose stream ends before its length",
       [] { Archive a; open_archive(a, "MNEGO"); return read_archive_member(a, "few.lzw") == Bytes{0x41, 0, 0, 0, 0, 0, 0, 0}; },
       "cannot use few.lzw" + where + "cut short\n"},
      {"a packed member whose length cannot be met",
       [] { Archive a; open_archive(a, "MNEGO"); return !read_archive_member(a, "huge.lzw"); },
       "cannot use huge.lzw" + where + "malformed\n"},
      {"whole pictures, stored and packed",
       [] {
         Archive a; SpriteImage p, q; open_archive(a, "MNEGO");
         // Both loads must succeed and write nothing.
         return load_sprite(p, a, "good.vtp") && load_sprite(q, a, "packed.vtp");
       },
       ""},
      // Such pictures still load and draw nothing, as before.
      {"a picture of width 0",
       [] { Archive a; SpriteImage p; open_archive(a, "MNEGO"); return load_sprite(p, a, "flat.vtp"); },
       "cannot use flat.vtp" + where + "malformed\n"},
      {"a packed picture of width -16",
       [] { Archive a; SpriteImage p; open_archive(a, "MNEGO"); return load_sprite(p, a, "back.vtp"); },
       "cannot use back.vtp" + where + "malformed\n"},
      {"a picture of no rows",
       [] { Archive a; SpriteImage p; open_archive(a, "MNEGO"); return load_sprite(p, a, "norows.vtp"); },
       "cannot use norows.vtp" + where + "malformed\n"},
      {"a picture of stride 0, and a packed one wider than its rows",
       [] {
         Archive a; SpriteImage p, q; open_archive(a, "MNEGO");
         // Two faults in one case give two lines, in the order of the reads.
         return load_sprite(p, a, "nostride.vtp") && load_sprite(q, a, "narrow.vtp");
       },
       "cannot use nostride.vtp" + where + "malformed\ncannot use narrow.vtp" + where + "malformed\n"},
      {"the same picture again",
       [] { Archive a; SpriteImage p; open_archive(a, "MNEGO"); return load_sprite(p, a, "flat.vtp"); }, ""},
      // Pixels the member does not hold stay 0.
      {"a stored picture one pixel byte short",
       [] {
         Archive a; SpriteImage p; open_archive(a, "MNEGO");
         // The fourth pixel byte is absent from the member, so it stays 0.
         return load_sprite(p, a, "three.vtp") && p.buffer == Bytes{0x11, 0x11, 0x11, 0};
       },
       "cannot use three.vtp" + where + "cut short\n"},
      {"a packed picture whose stream ends after one byte",
       [] {
         Archive a; SpriteImage p; open_archive(a, "MNEGO");
         // One byte came from the stream, and the other three stay 0.
         return load_sprite(p, a, "onepix.vtp") && p.buffer == Bytes{0x11, 0, 0, 0};
       },
       "cannot use onepix.vtp" + where + "cut short\n"},
      {"a bank whose packed header member ends early",
       [] {
         Archive a; SpriteBank s; open_archive(a, "MNEGO");
         // The header member gave one byte of its 28, yet the bank still loads with two frames.
         return load_sprite_bank(s, a, "short") && s.frame_count() == 2;
       },
       "cannot use shortHDR.LZW" + where + "cut short\n"},
      {"a bank whose data member is missing",
       [] { Archive a; SpriteBank s; open_archive(a, "MNEGO"); return !load_sprite_bank(s, a, "tab"); },
       "cannot use tabHDR.LZW" + where + "missing\ncannot use tabDAT.LZW" + where + "missing\n"},
      // Read for a caller that names it in its own words: nothing is written,
      // and the reader's own line below still comes.
      {"a packed member one byte short, unreported",
       [] {
         Archive a;
         open_archive(a, "MNEGO");
         // Returns the bytes, how many of them came whole, and the fault, without writing
         // anything; the plain read in the next case still reports, so this read does not count as
         // reported.
         const MemberRead r = read_member_unreported(a, "onebyte.lzw");
         // Two bytes came from the stream, and the third was padded with 0.
         return r.bytes == Bytes{0x41, 0x42, 0} && r.whole == 2 && r.fault == std::string_view("cut short");
       },
       ""},
      {"a packed member one byte short",
       [] { Archive a; open_archive(a, "MNEGO"); return read_archive_member(a, "onebyte.lzw") == Bytes{0x41, 0x42, 0}; },
       "cannot use onebyte.lzw" + where + "cut short\n"},
      {"a packed member of length 0 whose stream holds bytes",
       [] { Archive a; open_archive(a, "MNEGO"); return read_archive_member(a, "zero.lzw") == Bytes{}; },
       "cannot use zero.lzw" + where + "malformed\n"},
      {"a packed empty member",
       [] { Archive a; open_archive(a, "MNEGO"); return read_archive_member(a, "nothing.lzw") == Bytes{}; }, ""},
      {"a whole bank with a frame without pixels",
       [&] { return bank_of("whole").frame_count() == 3; },
       ""},
      {"bank headers cut to 0, 9 and 13 bytes, and inside their second frame",
       [&] {
         // Only the 15-byte header holds a complete first frame, and each truncation gets its own
         // line.
         return bank_of("cut0").frame_count() == 0 && bank_of("cut9").frame_count() == 0 &&
                bank_of("cut13").frame_count() == 0 && bank_of("cut15").frame_count() == 1;
       },
       "cannot use cut0HDR.LZW" + where + "cut short\ncannot use cut9HDR.LZW" + where +
           "cut short\ncannot use cut13HDR.LZW" + where + "cut short\ncannot use cut15HDR.LZW" + where + "cut short\n"},
      {"a bank frame of width 0x7FFF, stride and rows 0xFF",
       [&] { SpriteBank s = bank_of("count"); return s.frame_count() > 0 && !s.frames[0].pixels; },
       "cannot use countHDR.LZW" + where + "malformed\n"},
      {"a bank frame whose rows reach past the data",
       [&] { SpriteBank s = bank_of("deep"); return s.frame_count() > 1 && !s.frames[1].pixels; },
       "cannot use deepDAT.LZW" + where + "shorter than its frames\n"},
      {"a bank frame at offset 1, and a blank header at offset 0",
       [&] {
         // Each bank is loaded from a fresh open of MNEGO.
         const SpriteBank one = bank_of("one"), blank = bank_of("blank");
         // A frame at offset 1 has null pixels even though it follows a frame that has them.
         return one.frame_count() == 2 && one.frames[0].pixels && !one.frames[1].pixels &&
                blank.frame_count() == 1 && !blank.frames[0].pixels;
       },
       ""},
      {"a bank with a malformed frame and a frame past its data",
       [&] { SpriteBank s = bank_of("both"); return s.frame_count() == 3 && s.frames[0].pixels && !s.frames[2].pixels; },
       "cannot use bothHDR.LZW" + where + "malformed\ncannot use bothDAT.LZW" + where + "shorter than its frames\n"},
      // The member's first fault names it; the bank's empty header adds nothing.
      {"a bank header of length 0 whose stream holds bytes",
       [&] { return bank_of("zero").frame_count() == 0; },
       "cannot use zeroHDR.LZW" + where + "malformed\n"},
      // A name from the data cannot write into the terminal.
      {"a name holding ESC, a vertical tab and a backslash",
       [] { Archive a; SpriteImage p; open_archive(a, "MNEGO"); return !load_sprite(p, a, "e\x1b[2J\v\\A.vtp"); },
       "cannot use e\\x1b[2J\\x0b\\\\A.vtp" + where + "missing\n"},
      {"the same name stored, with one byte less",
       [] { Archive a; SpriteImage p; open_archive(a, "MNEGO"); return !load_sprite(p, a, "e\x1b[2J\vA.vtp"); },
       "cannot use e\\x1b[2J\\x0bA.vtp" + where + "shorter than a picture's header\n"},
      // A space is printable; DEL and the bytes from 0x80 on are not.
      {"a name holding a space, DEL and the byte 0xE9",
       [] { Archive a; SpriteImage p; open_archive(a, "MNEGO"); return !load_sprite(p, a, "a b\x7f\xe9.vtp"); },
       "cannot use a b\\x7f\\xe9.vtp" + where + "missing\n"},
      {"a missing archive", [] { Archive a; return !open_archive(a, "BATL"); },
       "cannot open BATL.DIR/DAT in " + dir_ + "\n"},
      {"a member that reads", [] { Archive a; open_archive(a, "MNEGO"); return read_archive_member(a, "whole").has_value(); },
       ""},
      {"an archive made of bytes has no folder",
       [] {
         ArchiveBuilder bytes;
         bytes.add_stored("x", {1});
         Archive a;
         // An archive built from bytes has no folder, so its missing member writes no line.
         open_archive_from_bytes(a, bytes.dir_bytes(), bytes.dat_bytes());
         return !read_archive_member(a, "rome.vtp");
       },
       ""},
      {"reports off", [] { set_data_reports(false); Archive a; return !open_archive(a, "MRACE"); }, ""},
  };
  // The cases run in order, and those expecting "" after a line for the same name rely on each
  // fault being reported only once a run.
  for (const Case& c : cases) {
    ::testing::internal::CaptureStderr();
    EXPECT_TRUE(c.read()) << c.what;
    // Standard error is captured around each case alone, so each line is compared with the read
    // that wrote it.
    EXPECT_EQ(::testing::internal::GetCapturedStderr(), c.line) << c.what;
  }
  // The cases end with reports turned off by set_data_reports(false), and this runs after them so
  // later tests start afresh.
  reset_data_reports();
}
