/*
 * Maps slot numbers to file names under game_dir and reads a slot's fixed-size header, giving
 * false for slots outside 0..8 or when the header bytes cannot all be read.
 */
#include "engine/save_slots.h"

#include <cstring>

#include "engine/game_files.h"

std::string save_slot_file_name(int slot) { return std::to_string(slot) + ".KRB"; }

std::string save_slot_path(int slot) { return std::string(game_dir) + "/" + save_slot_file_name(slot); }

bool read_save_header(int slot, uint8_t (&header)[kSaveHeaderSize]) {
  if (!is_save_slot(slot)) return false;
  MaybeBytes bytes = open_regular_file(save_slot_path(slot).c_str()).read_at(0, kSaveHeaderSize);
  if (!bytes) return false;
  std::memcpy(header, bytes->data(), kSaveHeaderSize);
  return true;
}
