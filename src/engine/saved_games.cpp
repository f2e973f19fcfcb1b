#include "engine/saved_games.h"

#include <cstring>
#include <memory>

#include "engine/bytes.h"
#include "engine/ds_image.h"
#include "engine/game_files.h"

namespace {

struct SaveBlock {
  uint16_t ds_offset;
  uint16_t length;
};

// Entry i of the table in an image copy, read with the image's 16-bit wrap.
SaveBlock block_entry(const uint8_t* image, size_t i) {
  auto u16 = [image](size_t off) {
    return static_cast<uint16_t>(image[off & 0xFFFF] | (image[(off + 1) & 0xFFFF] << 8));
  };
  size_t off = kSaveBlockTable + i * kSaveBlockEntrySize;
  return {u16(off), u16(off + 2)};
}

// The sum of the block lengths up to the terminator; none without one.
bool saved_size(const uint8_t* image, uint64_t& total) {
  total = 0;
  for (size_t i = 0; i < kMaxSaveBlocks; ++i) {
    SaveBlock b = block_entry(image, i);
    if (b.length == 0) return true;
    total += b.length;
  }
  return false;
}

}  // namespace

bool load_saved_game(std::string_view file_name) {
  // A file larger than the table's sum is refused before a byte is read.
  uint64_t total = 0;
  if (!saved_size(ds_image, total)) return false;
  MaybeBytes file = read_game_file(file_name, total);
  return file && apply_saved_game(file->data(), file->size());
}

bool apply_saved_game(const uint8_t* bytes, size_t size) {
  uint64_t total = 0;
  if (!saved_size(ds_image, total) || size != total) return false;
  if (size < kSaveTagSize) return false;
  uint8_t tag[kSaveTagSize];
  ds_read(kSaveTag, tag, kSaveTagSize);
  if (std::memcmp(bytes, tag, kSaveTagSize) != 0) return false;

  // A block may overwrite the table itself, and each entry is read just before
  // its block is copied; so the blocks go into a scratch copy, each entry is
  // read from that copy, and the image changes only when every block fitted.
  auto scratch = std::make_unique<uint8_t[]>(kImageSize);
  std::memcpy(scratch.get(), ds_image, kImageSize);
  size_t pos = 0;
  for (size_t i = 0;; ++i) {
    if (i == kMaxSaveBlocks) return false;
    SaveBlock b = block_entry(scratch.get(), i);
    if (b.length == 0) break;
    if (!range_inside(pos, b.length, size) || !range_inside(b.ds_offset, b.length, kImageSize)) return false;
    std::memcpy(scratch.get() + b.ds_offset, bytes + pos, b.length);
    pos += b.length;
  }
  std::memcpy(ds_image, scratch.get(), kImageSize);
  return true;
}

MaybeBytes collect_saved_game() {
  Bytes out;
  for (size_t i = 0; i < kMaxSaveBlocks; ++i) {
    SaveBlock b = block_entry(ds_image, i);
    if (b.length == 0) return out;
    if (!range_inside(b.ds_offset, b.length, kImageSize)) return std::nullopt;
    out.insert(out.end(), ds_image + b.ds_offset, ds_image + b.ds_offset + b.length);
  }
  return std::nullopt;
}
