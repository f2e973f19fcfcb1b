// A small PNG encoder for screenshots of the palette page: RGB, 8 bits,
// zlib stream of stored (uncompressed) deflate blocks, no dependency.
#pragma once
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace testing_support {

uint32_t crc32(const uint8_t* data, size_t n);
uint32_t adler32(const uint8_t* data, size_t n);

// A PNG of width x height palette indices shown through 6-bit palette entries
// (widened to 8 bits as the window shows them).
std::vector<uint8_t> encode_png(const uint8_t* indices, int width, int height, const uint8_t palette[256][3]);

// Writes bytes to a file; false when it cannot be written.
bool write_bytes_file(const std::string& path, const std::vector<uint8_t>& bytes);

}  // namespace testing_support
