#include "engine/game_files.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <string>

char game_dir[kGameDirSize];

void set_game_dir(std::string_view dir) {
  size_t n = dir.size() < kGameDirSize - 1 ? dir.size() : kGameDirSize - 1;
  std::memcpy(game_dir, dir.data(), n);
  game_dir[n] = '\0';
}

GameFile& GameFile::operator=(GameFile&& other) noexcept {
  if (this != &other) {
    close();
    fd_ = other.fd_;
    size_ = other.size_;
    other.fd_ = -1;
  }
  return *this;
}

void GameFile::close() {
  if (fd_ >= 0) ::close(fd_);
  fd_ = -1;
  size_ = 0;
}

MaybeBytes GameFile::read_at(uint64_t offset, size_t length) const {
  if (fd_ < 0 || !range_inside(offset, length, size_)) return std::nullopt;
  Bytes data(length);
  size_t got = 0;
  while (got < length) {
    ssize_t n = ::pread(fd_, data.data() + got, length - got, static_cast<off_t>(offset + got));
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return std::nullopt;  // an error, or the file shrank
    got += static_cast<size_t>(n);
  }
  return data;
}

GameFile open_regular_file(const char* path) {
  // The type is looked at before the open, so a device is never opened at
  // all, and again on the open descriptor, in case the path changed between.
  // O_NONBLOCK keeps the open of a FIFO from waiting for a writer; it changes
  // nothing for a regular file.
  struct stat st {};
  if (::stat(path, &st) != 0 || !S_ISREG(st.st_mode)) return {};
  int fd;
  do fd = ::open(path, O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
  while (fd < 0 && errno == EINTR);
  if (fd < 0) return {};
  if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode) || st.st_size < 0) {
    ::close(fd);
    return {};
  }
  return GameFile(fd, static_cast<uint64_t>(st.st_size));
}

GameFile open_game_file(std::string_view name) {
  if (name.size() > 255) return {};
  std::string forms[3] = {std::string(name), std::string(name), std::string(name)};
  for (char& c : forms[1])
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 32);
  for (char& c : forms[2])
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c + 32);
  for (const std::string& form : forms) {
    GameFile file = open_regular_file((std::string(game_dir) + "/" + form).c_str());
    if (file.is_open()) return file;
  }
  return {};
}

namespace {

MaybeBytes read_whole(const GameFile& file, uint64_t max_size) {
  if (!file.is_open() || file.size() > max_size) return std::nullopt;
  return file.read_at(0, static_cast<size_t>(file.size()));
}

}  // namespace

MaybeBytes read_game_file(std::string_view name, uint64_t max_size) {
  return read_whole(open_game_file(name), max_size);
}

MaybeBytes read_game_file_prefix(std::string_view name, size_t limit) {
  GameFile file = open_game_file(name);
  if (!file.is_open()) return std::nullopt;
  return file.read_at(0, static_cast<size_t>(std::min<uint64_t>(file.size(), limit)));
}

MaybeBytes read_whole_file(const char* path) { return read_whole(open_regular_file(path), kMaxFileSize); }
