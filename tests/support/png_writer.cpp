/*
 * Encodes an 8-bit palette image as a PNG in memory and writes byte buffers to disk. encode_png
 * expands each index to RGB through palette_argb, puts a filter byte before each row, wraps the
 * rows in a zlib stream of stored deflate blocks, and emits the IHDR, IDAT and IEND chunks through
 * put_chunk. The two checksum functions serve that path: crc32 seals each chunk and adler32 ends
 * the zlib stream.
 */
#include "png_writer.h"

#include <cstdio>

#include "engine/display.h"

namespace testing_support {

uint32_t crc32(const uint8_t* data, size_t n) {
  // The 256-entry table is built on the first call and kept for later calls through the static
  // flag.
  static uint32_t table[256];
  static bool ready = false;
  if (!ready) {
    for (uint32_t i = 0; i < 256; ++i) {
      uint32_t c = i;
      for (int k = 0; k < 8; ++k) c = (c & 1) ? 0xEDB88320u ^ (c >> 1) : c >> 1;
      table[i] = c;
    }
    ready = true;
  }
  // The register starts at all ones and is inverted on return, so an empty input gives 0.
  uint32_t c = 0xFFFFFFFFu;
  for (size_t i = 0; i < n; ++i) c = table[(c ^ data[i]) & 0xFF] ^ (c >> 8);
  return c ^ 0xFFFFFFFFu;
}

uint32_t adler32(const uint8_t* data, size_t n) {
  uint32_t a = 1, b = 0;
  for (size_t i = 0; i < n; ++i) {
    // Both sums are reduced after every byte, so any input length stays within 32 bits.
    a = (a + data[i]) % 65521;
    b = (b + a) % 65521;
  }
  return (b << 16) | a;
}

namespace {

void put_u32_be(std::vector<uint8_t>& out, uint32_t v) {
  for (int s = 24; s >= 0; s -= 8) out.push_back(static_cast<uint8_t>(v >> s));
}

void put_chunk(std::vector<uint8_t>& out, const char type[4], const std::vector<uint8_t>& body) {
  put_u32_be(out, static_cast<uint32_t>(body.size()));
  // The CRC covers the four type bytes and the body but not the length field written just before.
  size_t start = out.size();
  out.insert(out.end(), type, type + 4);
  out.insert(out.end(), body.begin(), body.end());
  put_u32_be(out, crc32(out.data() + start, out.size() - start));
}

// A zlib stream of stored deflate blocks of at most 65,535 bytes each.
std::vector<uint8_t> zlib_stored(const std::vector<uint8_t>& raw) {
  // The do-while emits one block even for empty input, a final block of length 0. Example: 70,000
  // raw bytes give a 65,535-byte block and then a final one of 4,465.
  std::vector<uint8_t> z = {0x78, 0x01};
  size_t pos = 0;
  do {
    size_t len = raw.size() - pos;
    if (len > 0xFFFF) len = 0xFFFF;
    bool last = pos + len == raw.size();
    // Header byte of the block: bit 0 marks the last block, and the block type bits stay 0 for
    // stored.
    z.push_back(last ? 1 : 0);
    // LEN follows as two little-endian bytes, then NLEN, its ones' complement.
    z.push_back(static_cast<uint8_t>(len));
    z.push_back(static_cast<uint8_t>(len >> 8));
    z.push_back(static_cast<uint8_t>(~len));
    z.push_back(static_cast<uint8_t>(~len >> 8));
    z.insert(z.end(), raw.begin() + static_cast<ptrdiff_t>(pos), raw.begin() + static_cast<ptrdiff_t>(pos + len));
    pos += len;
  } while (pos < raw.size());
  put_u32_be(z, adler32(raw.data(), raw.size()));
  return z;
}

}  // namespace

std::vector<uint8_t> encode_png(const uint8_t* indices, int width, int height, const uint8_t palette[256][3]) {
  std::vector<uint8_t> raw;
  // Each row takes one filter byte plus three bytes per pixel.
  raw.reserve(static_cast<size_t>(height) * (1 + 3 * static_cast<size_t>(width)));
  for (int y = 0; y < height; ++y) {
    raw.push_back(0);  // filter: none
    for (int x = 0; x < width; ++x) {
      uint32_t argb = palette_argb(palette[indices[y * width + x]]);
      // Only the red, green and blue bytes of the ARGB value are kept, in that order.
      raw.push_back(static_cast<uint8_t>(argb >> 16));
      raw.push_back(static_cast<uint8_t>(argb >> 8));
      raw.push_back(static_cast<uint8_t>(argb));
    }
  }
  std::vector<uint8_t> png = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
  std::vector<uint8_t> ihdr;
  put_u32_be(ihdr, static_cast<uint32_t>(width));
  put_u32_be(ihdr, static_cast<uint32_t>(height));
  ihdr.insert(ihdr.end(), {8, 2, 0, 0, 0});  // 8 bits, RGB, deflate, no filter set, no interlace
  put_chunk(png, "IHDR", ihdr);
  put_chunk(png, "IDAT", zlib_stored(raw));
  put_chunk(png, "IEND", {});
  return png;
}

bool write_bytes_file(const std::string& path, const std::vector<uint8_t>& bytes) {
  FILE* f = std::fopen(path.c_str(), "wb");
  if (!f) return false;
  bool ok = std::fwrite(bytes.data(), 1, bytes.size(), f) == bytes.size();
  // The file is closed even after a short write, and a failed close also gives false.
  return std::fclose(f) == 0 && ok;
}

}  // namespace testing_support
