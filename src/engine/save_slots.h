// The nine save slots of the game directory: slot n is the file "n.KRB"; its
// first 52 bytes are the tag and the slot's 48-byte description.
#pragma once
#include <cstddef>
#include <cstdint>
#include <string>

constexpr int kSaveSlotCount = 9;
constexpr size_t kSaveDescriptionSize = 48;
constexpr size_t kSaveHeaderSize = 4 + kSaveDescriptionSize;

inline bool is_save_slot(int slot) { return slot >= 0 && slot < kSaveSlotCount; }

// "n.KRB", the name the loader looks up in the game directory.
std::string save_slot_file_name(int slot);
// game_dir + "/" + "n.KRB".
std::string save_slot_path(int slot);

// Reads the first 52 bytes of the slot's file when it is a regular file;
// true when they all arrived, with the bytes in `header`.
bool read_save_header(int slot, uint8_t (&header)[kSaveHeaderSize]);
