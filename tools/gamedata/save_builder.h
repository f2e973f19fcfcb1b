// Saved games: the save block table and tag of the image, and save files
// built from them.
#pragma once
#include <cstdint>
#include <vector>

#include "engine/bytes.h"
#include "gamedata/image_builder.h"

namespace gamedata {

struct SaveBlockSpec {
  uint16_t ds_offset;
  uint16_t length;
};

// Writes the table at DS:0x5BDE with its terminator (length 0).
void write_save_block_table(ImageBuilder& image, const std::vector<SaveBlockSpec>& blocks);
// Writes the 4-byte tag at DS:0x5B0E.
void write_save_tag(ImageBuilder& image, const uint8_t tag[4]);

// The blocks the table of `image` lists, up to its terminator; throws when it
// has none or a block leaves the image.
std::vector<SaveBlockSpec> read_save_block_table(const Bytes& image);
// The save file of `image`: its blocks, in table order, one after the other.
Bytes build_saved_game(const Bytes& image);

constexpr uint8_t kDemoSaveTag[4] = {'O', 'R', 'V', '1'};

}  // namespace gamedata
