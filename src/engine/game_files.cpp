#include "engine/game_files.h"

#include <cstdio>
#include <cstring>
#include <string>

#include <sys/stat.h>

char game_dir[kGameDirSize];

void set_game_dir(std::string_view dir) {
  size_t n = dir.size() < kGameDirSize - 1 ? dir.size() : kGameDirSize - 1;
  std::memcpy(game_dir, dir.data(), n);
  game_dir[n] = '\0';
}

// Larger files are no game data; refusing them keeps a stray path from
// exhausting memory.
constexpr off_t kMaxFileSize = off_t{1} << 30;

MaybeBytes read_whole_file(const char* path) {
  FILE* f = std::fopen(path, "rb");
  if (!f) return std::nullopt;
  MaybeBytes result;
  struct stat st {};
  if (fstat(fileno(f), &st) == 0 && S_ISREG(st.st_mode) && st.st_size <= kMaxFileSize) {
    Bytes data(static_cast<size_t>(st.st_size));
    if (data.empty() || std::fread(data.data(), 1, data.size(), f) == data.size())
      result = std::move(data);
  }
  std::fclose(f);
  return result;
}

MaybeBytes read_game_file(std::string_view name) {
  if (name.size() > 255) return std::nullopt;
  std::string forms[3] = {std::string(name), std::string(name), std::string(name)};
  for (char& c : forms[1])
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 32);
  for (char& c : forms[2])
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c + 32);
  for (const std::string& form : forms) {
    std::string path = std::string(game_dir) + "/" + form;
    FILE* probe = std::fopen(path.c_str(), "rb");
    if (!probe) continue;
    std::fclose(probe);
    // The first form that opens is the file, whether or not it then reads whole.
    return read_whole_file(path.c_str());
  }
  return std::nullopt;
}
