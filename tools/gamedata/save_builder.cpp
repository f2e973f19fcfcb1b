/*
 * Writes and reads the save block table kept inside a 65,536-byte image, and joins the blocks it
 * lists into a save file. Each entry is a DS offset and a length stored as little-endian 16-bit
 * words, and the table ends at the first entry whose length is 0. build_saved_game relies on
 * read_save_block_table to check that every block lies within the image before it copies anything.
 */
#include "gamedata/save_builder.h"

#include <stdexcept>

#include "arena/gladiator_data.h"
#include "engine/saved_games.h"
#include "world/campaign_state.h"

namespace gamedata {

void write_save_block_table(ImageBuilder& image, const std::vector<SaveBlockSpec>& blocks) {
  uint16_t at = kSaveBlockTable;
  for (const SaveBlockSpec& b : blocks) {
    // A zero length is the terminator, so a real block of length 0 would cut the table short when
    // it is read back.
    if (b.length == 0) throw std::logic_error("a save block of length 0 would end the table");
    image.u16(at, b.ds_offset);
    image.u16(static_cast<uint16_t>(at + 2), b.length);
    at = static_cast<uint16_t>(at + kSaveBlockEntrySize);
  }
  image.u16(at, 0);
  image.u16(static_cast<uint16_t>(at + 2), 0);
}

void write_save_tag(ImageBuilder& image, const uint8_t tag[4]) { image.bytes(kSaveTag, tag, kSaveTagSize); }

std::vector<SaveBlockSpec> read_save_block_table(const Bytes& image) {
  if (image.size() != 0x10000) throw std::logic_error("an image is 65,536 bytes");
  auto u16 = [&image](size_t off) { return static_cast<uint16_t>(image[off & 0xFFFF] | (image[(off + 1) & 0xFFFF] << 8)); };
  std::vector<SaveBlockSpec> blocks;
  for (size_t i = 0; i < kMaxSaveBlocks; ++i) {
    size_t at = kSaveBlockTable + i * kSaveBlockEntrySize;
    SaveBlockSpec b{u16(at), u16(at + 2)};
    if (b.length == 0) return blocks;
    if (b.ds_offset + static_cast<size_t>(b.length) > image.size())
      throw std::logic_error("save block past the end of the image");
    blocks.push_back(b);
  }
  throw std::logic_error("save block table without terminator");
}

Bytes build_saved_game(const Bytes& image) {
  Bytes file;
  for (const SaveBlockSpec& b : read_save_block_table(image))
    file.insert(file.end(), image.begin() + b.ds_offset, image.begin() + b.ds_offset + b.length);
  return file;
}

}  // namespace gamedata
