#include "engine/save_slots.h"

#include <cstdio>

#include "engine/game_files.h"

std::string save_slot_file_name(int slot) { return std::to_string(slot) + ".KRB"; }

std::string save_slot_path(int slot) { return std::string(game_dir) + "/" + save_slot_file_name(slot); }

bool read_save_header(int slot, uint8_t (&header)[kSaveHeaderSize]) {
  if (!is_save_slot(slot)) return false;
  FILE* f = std::fopen(save_slot_path(slot).c_str(), "rb");
  if (!f) return false;
  size_t got = 0;
  while (got < kSaveHeaderSize) {
    size_t n = std::fread(header + got, 1, kSaveHeaderSize - got, f);
    if (n == 0) break;  // end of file or a read error
    got += n;
  }
  std::fclose(f);
  return got == kSaveHeaderSize;
}
