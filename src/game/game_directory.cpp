/*
 * Finds the directory holding OVL0.OVL and copies the data-segment image out of it.
 * find_game_directory probes candidate paths with game_data_present. missing_game_data_message
 * builds the fatal text. Every text assembled here is bounded through cut.
 */
#include "game/game_directory.h"

#include <cstring>

#include "engine/diagnostics.h"
#include "engine/ds_image.h"
#include "engine/game_files.h"
#include "engine/platform.h"
#include "game/command_line.h"

std::string cut(std::string text, size_t limit) {
  if (text.size() > limit) text.resize(limit);
  return text;
}

std::string missing_game_data_message(const std::string* directory) {
  std::string msg = "Cannot find the game data (OVL0.OVL) in ";
  // A null directory means the probe found nothing.
  msg += directory ? printable_name(*directory) : "this folder or the folders above the program";
  msg += ".\n\n";
  msg += kUsage;
  return cut(std::move(msg), kMissingDataMessageLimit);
}

bool game_data_present(std::string_view directory) {
  std::string path = cut(std::string(directory) + "/OVL0.OVL", kProbePathLimit);
  return open_regular_file(path.c_str()).is_open();
}

std::string find_game_directory() {
  if (game_data_present(".")) return ".";
  const char* base = program_base_path();
  if (!base) return {};
  std::string work = cut(base, kBasePathLimit);
  if (game_data_present(work)) return work;
  for (int up = 0; up < 3; ++up) {
    // Appending adds at most three bytes, so this check keeps the grown path under kBasePathLimit.
    if (work.size() > kBasePathLimit - 4) return {};
    if (work.empty()) {
      work = "..";
    } else if (work.back() == '/' || work.back() == '\\') {
      work += "..";
    } else {
      work += "/..";
    }
    if (game_data_present(work)) return work;
  }
  return {};
}

bool copy_image_from_ovl(const Bytes& file) {
  if (file.size() < kOvlMinimumSize) return false;
  // Zeroing first leaves the tail of ds_image at zero when the file holds fewer than kImageSize
  // bytes past the offset.
  std::memset(ds_image, 0, kImageSize);
  // The size check above keeps this from underflowing; a file of exactly 0xC400 bytes gives n =
  // 0x1000.
  size_t n = file.size() - kOvlImageOffset;
  if (n > kImageSize) n = kImageSize;
  std::memcpy(ds_image, file.data() + kOvlImageOffset, n);
  return true;
}
