// Saved games: blocks of the data-segment image listed by the image's own
// table, written one after the other into "N.KRB" of the game directory.
#pragma once
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "engine/bytes.h"

// Entries of 4 bytes (u16 image offset, u16 length); length 0 ends the table.
constexpr uint16_t kSaveBlockTable = 0x5BDE;
constexpr size_t kSaveBlockEntrySize = 4;
// The 4 bytes a saved game begins with.
constexpr uint16_t kSaveTag = 0x5B0E;
constexpr size_t kSaveTagSize = 4;
// The table wraps at 64 KB, so after this many entries it only repeats: a
// walk that has not met the terminator by then never will.
constexpr size_t kMaxSaveBlocks = 0x10000 / kSaveBlockEntrySize;

// Reads a saved game of the game directory into ds_image. False, with the
// image unchanged, when the file is missing or no regular file, its size is
// not the sum of the block lengths (a larger file is not read at all), it does not begin with the tag, or a block would lie outside
// the file or the image.
bool load_saved_game(std::string_view file_name);

// Scatters the bytes of a saved game (or of the new-game image, which has the
// same layout) into ds_image under the same rules.
bool apply_saved_game(const uint8_t* bytes, size_t size);

// The bytes a save of the current image holds: the blocks of the table in
// order. None when the table has no terminator or a block leaves the image,
// since the loader would refuse such a file.
MaybeBytes collect_saved_game();
