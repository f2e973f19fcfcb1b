// The demo's save block table: every piece of campaign state the image holds
// that a saved game and "newgame.lzw" carry, as one named list.
#pragma once
#include <cstdint>
#include <vector>

#include "gamedata/save_builder.h"

namespace gamedata {

struct NamedSaveBlock {
  const char* name;
  uint16_t ds_offset;
  uint16_t length;
};

// In table order: the tag and the description being typed first (the 52-byte
// header the slot picker reads), then the campaign state. A module that keeps
// state in the image adds its blocks here.
const std::vector<NamedSaveBlock>& demo_named_save_blocks();
// The same list as the table writer takes it.
std::vector<SaveBlockSpec> demo_save_blocks();

}  // namespace gamedata
