/*
 * Checks that the image builder writes typed values little-endian, refuses overlapping or
 * out-of-range writes, and places arena texts around fixed writes.
 */
#include <gtest/gtest.h>

#include <stdexcept>

#include "gamedata/image_builder.h"

using gamedata::ImageBuilder;

TEST(ImageBuilder, TypedWritesAreLittleEndian) {
  ImageBuilder b;
  b.u16(0x100, 0x1234);
  b.u32(0x102, 0xA1B2C3D4);
  b.text(0x200, "Roma");
  const Bytes& img = b.image();
  EXPECT_EQ(img[0x100], 0x34);
  EXPECT_EQ(img[0x101], 0x12);
  EXPECT_EQ(img[0x102], 0xD4);
  EXPECT_EQ(img[0x105], 0xA1);
  // The four letters fill 0x200..0x203, so the terminator lands at 0x204.
  EXPECT_EQ(img[0x204], 0);
  EXPECT_TRUE(b.is_written(0x203));
  EXPECT_FALSE(b.is_written(0x205));
}

TEST(ImageBuilder, RefusesOverlapsAndWritesPastTheEnd) {
  ImageBuilder b;
  b.u16(0x100, 1);
  EXPECT_THROW(b.u8(0x101, 1), std::logic_error);
  EXPECT_THROW(b.u32(0x0FE, 1), std::logic_error);
  EXPECT_THROW(b.text(0x0FF, "x"), std::logic_error);
  EXPECT_NO_THROW(b.u8(0x102, 1));
  EXPECT_NO_THROW(b.u8(0x0FF, 1));
  // Two bytes from 0xFFFF would reach 0x10000, past the image's end.
  EXPECT_THROW(b.u16(0xFFFF, 1), std::logic_error);
}

TEST(ImageBuilder, TextArenaSkipsFixedWritesAndFillsUp) {
  ImageBuilder b(0x1000, 0x1010);
  b.u8(0x1003, 9);
  uint16_t first = b.alloc_text("ab");  // 3 bytes fit before 0x1003
  EXPECT_EQ(first, 0x1000);
  uint16_t second = b.alloc_text("cd");
  // The fixed byte at 0x1003 is skipped, so the second text starts after it.
  EXPECT_EQ(second, 0x1004);
  EXPECT_THROW(b.alloc_text("a much longer text"), std::logic_error);
}
