/*
 * Tests unpack_member and the gamedata encoder against each other. A member is a four-byte
 * little-endian unpacked length followed by an LZSS stream that writes into a 4096-byte ring.
 * Hand-written streams fix the exact bit layout. The other tests cover size limits, ring contents
 * carried from one decode to the next, and round trips through pack_member.
 */
#include <gtest/gtest.h>

#include <cstring>

#include "engine/archive.h"
#include "engine/lzss.h"
#include "gamedata/lzss_encoder.h"

namespace {

// Puts n in front of the stream as four little-endian bytes, so packed(2, {...}) starts 02 00 00
// 00.
Bytes packed(uint32_t n, std::initializer_list<uint8_t> stream) {
  Bytes b = {static_cast<uint8_t>(n), static_cast<uint8_t>(n >> 8), static_cast<uint8_t>(n >> 16),
             static_cast<uint8_t>(n >> 24)};
  for (uint8_t v : stream) b.push_back(v);
  return b;
}

struct HandCase {
  const char* what;
  Bytes member;
  Bytes expected;
};

// Each flag bit is read low bit first; a set bit takes one literal and a clear bit takes a
// two-byte pair. In a pair the first byte is the position's low eight bits, the second byte's high
// nibble is the position's top four bits, and its low nibble is the length minus 3. So 0xEE, 0xF2
// means position 0xFEE and length 2 + 3 = 5. Output is always exactly n bytes, padded with zeros
// or cut short.
TEST(Lzss, HandWrittenStreams) {
  const HandCase cases[] = {
      {"empty result", packed(0, {0xFF, 0x41}), {}},
      {"two literals then the stream ends", packed(2, {0xFF, 0x41, 0x42}), {0x41, 0x42}},
      {"a pair from the space-filled window", packed(3, {0x00, 0x00, 0x00}), {0x20, 0x20, 0x20}},
      {"a short stream leaves a zero tail", packed(4, {0x01, 0x41}), {0x41, 0, 0, 0}},
      {"a long stream is cut at n", packed(2, {0xFF, 0x41, 0x42, 0x43, 0x44}), {0x41, 0x42}},
      // Literal 'A' at 4078, then a pair at 4078 of length 5 repeats what it writes.
      {"an overlapping pair", packed(6, {0x01, 0x41, 0xEE, 0xF2}), {0x41, 0x41, 0x41, 0x41, 0x41, 0x41}},
      {"a pair with one byte left stops", packed(2, {0x01, 0x41, 0x00}), {0x41, 0}},
      // Bit 0 pair of length 18 (low nibble 15) from position 0x100.
      {"maximal length", packed(18, {0x00, 0x00, 0x1F}), Bytes(18, 0x20)},
  };
  // A case that fails to decode stops the loop there, since the cases after it would only report
  // the same fault.
  for (const HandCase& c : cases) {
    MaybeBytes out = unpack_member(c.member.data(), c.member.size());
    ASSERT_TRUE(out) << c.what;
    EXPECT_EQ(*out, c.expected) << c.what;
  }
}

// Three bytes cannot hold the four-byte length header. A length of exactly kMaxUnpackedLength is
// accepted and zero-filled after its single literal; one more is refused.
TEST(Lzss, RefusesMembersWithoutRoomOrWithAbsurdLength) {
  Bytes short_member = {0x02, 0x00, 0x00};
  EXPECT_FALSE(unpack_member(short_member.data(), short_member.size()));
  Bytes absurd = packed(kMaxUnpackedLength + 1, {0xFF, 0x41});
  EXPECT_FALSE(unpack_member(absurd.data(), absurd.size()));
  Bytes largest = packed(kMaxUnpackedLength, {0xFF, 0x41});
  MaybeBytes out = unpack_member(largest.data(), largest.size());
  ASSERT_TRUE(out);
  EXPECT_EQ(out->size(), kMaxUnpackedLength);
  EXPECT_EQ((*out)[0], 0x41);
}

// The two decodes depend on their order inside this test. The first leaves 1, 2, 3 at positions
// 4078..4080, after flags 0xFF, 0xFF, 0x03 give 8 + 8 + 2 literals.
TEST(Lzss, RingTailKeepsWhatTheLastDecodeLeft) {
  // 18 literals fill ring positions 4078..4095; the next decode resets only 0..4077.
  Bytes first = packed(18, {0xFF, 1, 2, 3, 4, 5, 6, 7, 8, 0xFF, 9, 10, 11, 12, 13, 14, 15, 16, 0x03, 17, 18});
  ASSERT_TRUE(unpack_member(first.data(), first.size()));
  // A pair at 4078 (0xFEE) of length 3 now reads 1, 2, 3 rather than spaces.
  Bytes second = packed(3, {0x00, 0xEE, 0xF0});
  MaybeBytes out = unpack_member(second.data(), second.size());
  ASSERT_TRUE(out);
  EXPECT_EQ(*out, (Bytes{1, 2, 3}));
}

// The inputs cover empty and one-byte data, runs of spaces that match the initial window, runs of
// zeros, tiled and repeated data, and incompressible noise.
TEST(Lzss, EncoderRoundTrips) {
  Bytes picture(64000);
  for (size_t i = 0; i < picture.size(); ++i)
    picture[i] = static_cast<uint8_t>(((i % 320) / 40) ^ ((i / 320) / 25) * 16);
  Bytes text;
  for (int i = 0; i < 300; ++i) {
    const char* s = "    Rome and her provinces      ";
    text.insert(text.end(), s, s + std::strlen(s));
    text.push_back(static_cast<uint8_t>(i));
  }
  Bytes noise(5000);
  uint32_t x = 12345;
  // A linear congruential generator; each byte is taken from the state's bits above bit 16.
  for (auto& b : noise) b = static_cast<uint8_t>((x = x * 1103515245u + 12345u) >> 16);
  const Bytes inputs[] = {{}, {7}, Bytes(5000, 0x20), Bytes(5000, 0), picture, text, noise};
  for (const Bytes& in : inputs) {
    Bytes member = gamedata::pack_member(in);
    MaybeBytes out = unpack_member(member.data(), member.size());
    ASSERT_TRUE(out);
    EXPECT_EQ(*out, in) << "input of " << in.size() << " bytes";
  }
  // A repetitive picture packs well below its size.
  EXPECT_LT(gamedata::pack_member(picture).size(), picture.size() / 4);
}

// These pin the encoder's exact output, not just a round trip: literal flags are set low bit
// first, and the pair for spaces points into the window's initial space fill.
TEST(Lzss, EncoderWritesTheExpectedBytesForASimpleCase) {
  // Three literals: one flag byte with bits 0..2 set.
  EXPECT_EQ(gamedata::lzss_encode({1, 2, 3}), (Bytes{0x07, 1, 2, 3}));
  // Eight spaces: one pair from the untouched window (position 4060 = 0xFDC, length 8).
  EXPECT_EQ(gamedata::lzss_encode(Bytes(8, 0x20)), (Bytes{0x00, 0xDC, 0xF5}));
}

}  // namespace
