// The harness's frame capture: the checksums and the PNG it writes, read back
// by a small decoder of stored deflate blocks.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/display.h"
#include "support/harness.h"
#include "support/png_writer.h"

namespace {

using testing_support::adler32;
using testing_support::crc32;

// Reads a big-endian 32-bit value, the byte order of PNG chunk lengths, chunk CRCs and the zlib
// Adler-32 trailer.
uint32_t be32(const uint8_t* p) { return (uint32_t(p[0]) << 24) | (p[1] << 16) | (p[2] << 8) | p[3]; }

// Checks both checksums against their well-known check values; Adler-32 of no bytes is its initial
// value 1.
TEST(FrameCapture, ChecksumsOfKnownTexts) {
  const char* digits = "123456789";
  EXPECT_EQ(crc32(reinterpret_cast<const uint8_t*>(digits), 9), 0xCBF43926u);
  const char* word = "Wikipedia";
  EXPECT_EQ(adler32(reinterpret_cast<const uint8_t*>(word), 9), 0x11E60398u);
  EXPECT_EQ(adler32(nullptr, 0), 1u);
}

// Walks the chunks, checks every CRC, and inflates the stored blocks of IDAT.
struct DecodedPng {
  uint32_t width = 0, height = 0;
  std::vector<uint8_t> raw;
  int blocks = 0;
};

// Each chunk is a 4-byte length, a 4-byte type, the data and a CRC over type and data, so it takes
// 12 + len bytes; the walk must end exactly at the end of the file, on IEND.
DecodedPng decode(const std::vector<uint8_t>& png) {
  DecodedPng d;
  const uint8_t signature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
  EXPECT_EQ(std::memcmp(png.data(), signature, 8), 0);
  std::vector<uint8_t> z;
  size_t pos = 8;
  std::string last;
  while (pos + 12 <= png.size()) {
    uint32_t len = be32(&png[pos]);
    std::string type(reinterpret_cast<const char*>(&png[pos + 4]), 4);
    EXPECT_EQ(crc32(&png[pos + 4], len + 4), be32(&png[pos + 8 + len])) << type;
    if (type == "IHDR") {
      d.width = be32(&png[pos + 8]);
      d.height = be32(&png[pos + 12]);
      EXPECT_EQ(png[pos + 16], 8);  // bit depth
      EXPECT_EQ(png[pos + 17], 2);  // RGB
    }
    if (type == "IDAT") z.insert(z.end(), png.begin() + long(pos + 8), png.begin() + long(pos + 8 + len));
    last = type;
    pos += 12 + len;
  }
  EXPECT_EQ(last, "IEND");
  EXPECT_EQ(pos, png.size());
  // The zlib stream's first two bytes, read as a big-endian number, must be a multiple of 31.
  EXPECT_EQ((z[0] * 256 + z[1]) % 31, 0);  // zlib header check
  size_t i = 2;
  // Each stored block starts on a byte with BFINAL in bit 0 and a BTYPE of zero above it, then LEN
  // and NLEN little-endian with NLEN the complement of LEN, then the data uncompressed.
  for (bool final = false; !final;) {
    final = z[i] & 1;
    EXPECT_EQ(z[i] >> 1, 0) << "stored block";
    uint16_t len = uint16_t(z[i + 1] | (z[i + 2] << 8));
    uint16_t nlen = uint16_t(z[i + 3] | (z[i + 4] << 8));
    EXPECT_EQ(uint16_t(~len), nlen);
    d.raw.insert(d.raw.end(), z.begin() + long(i + 5), z.begin() + long(i + 5 + len));
    i += 5 + len;
    ++d.blocks;
  }
  // After the last block comes the Adler-32 of all inflated bytes, and nothing after it.
  EXPECT_EQ(be32(&z[i]), adler32(d.raw.data(), d.raw.size()));
  EXPECT_EQ(i + 4, z.size());
  return d;
}

TEST(FrameCapture, PngOfAPageReadsBackAsItsPaletteColours) {
  uint8_t palette[256][3] = {};
  palette[1][0] = 63;
  palette[2][2] = 32;
  std::vector<uint8_t> page(kPageSize, 1);
  page[kScreenWidth + 2] = 2;
  DecodedPng d = decode(testing_support::encode_png(page.data(), kScreenWidth, kScreenHeight, palette));
  EXPECT_EQ(d.width, 320u);
  EXPECT_EQ(d.height, 200u);
  // Each row is a filter byte and 320 RGB triples, 961 bytes; 200 rows make 192,200 bytes, which
  // need three stored blocks.
  EXPECT_EQ(d.blocks, 3);  // 192,200 bytes in blocks of at most 65,535
  ASSERT_EQ(d.raw.size(), 200u * 961u);
  EXPECT_EQ(d.raw[0], 0);  // filter byte
  // Palette entries run 0..63 and come out scaled to 8 bits: 63 gives 255 here and 32 gives 130
  // below.
  EXPECT_EQ(d.raw[1], 255);
  EXPECT_EQ(d.raw[2], 0);
  // Row 1, past its filter byte, pixel 2: the one pixel set to palette entry 2.
  const uint8_t* p = &d.raw[961 + 1 + 2 * 3];
  EXPECT_EQ(p[0], 0);
  EXPECT_EQ(p[1], 0);
  EXPECT_EQ(p[2], 130);
}

TEST(FrameCapture, HashIsFnv1aOfTheScreenAndAMismatchWritesThePng) {
  std::memset(vga_screen, 0, kPageSize);
  uint64_t zero = testing_support::screen_hash();
  vga_screen[kPageSize - 1] = 1;
  EXPECT_NE(testing_support::screen_hash(), zero);
  // FNV-1a 64 of a single zero byte, continued over the page.
  uint64_t h = 0xCBF29CE484222325ull;
  for (size_t i = 0; i < kPageSize; ++i) h = (h ^ (i == kPageSize - 1 ? 1 : 0)) * 0x100000001B3ull;
  EXPECT_TRUE(testing_support::screen_hash_is(h, "hash_match"));
  std::string png = std::string(TEST_OUTPUT_DIR) + "/hash_mismatch.png";
  // Removing the file first makes the exists check prove that this mismatch wrote it; the failure
  // message must name its path.
  std::remove(png.c_str());
  ::testing::AssertionResult r = testing_support::screen_hash_is(h + 1, "hash_mismatch");
  EXPECT_FALSE(r);
  EXPECT_NE(std::string(r.message()).find(png), std::string::npos) << r.message();
  EXPECT_TRUE(std::filesystem::exists(png));
}

}  // namespace
