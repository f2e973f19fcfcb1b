// Files of the game directory.
#pragma once
#include <cstdint>
#include <string_view>

#include "engine/bytes.h"

constexpr size_t kGameDirSize = 1024;
extern char game_dir[kGameDirSize];

// Sets `game_dir`, cut at 1023 bytes.
void set_game_dir(std::string_view dir);

// Larger files are no game data; refusing them keeps a stray path from
// exhausting memory.
constexpr uint64_t kMaxFileSize = uint64_t{1} << 30;

// A regular file open for reading by offset; closes itself.
class GameFile {
 public:
  GameFile() = default;
  GameFile(int fd, uint64_t size) : fd_(fd), size_(size) {}
  GameFile(GameFile&& other) noexcept : fd_(other.fd_), size_(other.size_) { other.fd_ = -1; }
  GameFile& operator=(GameFile&& other) noexcept;
  GameFile(const GameFile&) = delete;
  GameFile& operator=(const GameFile&) = delete;
  ~GameFile() { close(); }

  bool is_open() const { return fd_ >= 0; }
  // The size when the file was opened.
  uint64_t size() const { return size_; }
  // `length` bytes from `offset`; none unless they all arrive.
  MaybeBytes read_at(uint64_t offset, size_t length) const;
  void close();

 private:
  int fd_ = -1;
  uint64_t size_ = 0;
};

// Opens a path only when it names a regular file. A FIFO, socket, device or
// directory is never opened, and the open itself cannot block, so such a file
// counts as missing instead of stalling the game.
GameFile open_regular_file(const char* path);

// Opens game_dir + "/" + name, trying the name as given, in upper case and in
// lower case; the first form that opens is the file. Names longer than 255
// bytes open nothing.
GameFile open_game_file(std::string_view name);

// Reads a game file whole; none when it is missing, larger than `max_size`
// or does not read whole. An empty file is a success.
MaybeBytes read_game_file(std::string_view name, uint64_t max_size = kMaxFileSize);

// The first `limit` bytes of a game file, or all of a shorter one.
MaybeBytes read_game_file_prefix(std::string_view name, size_t limit);

// Reads a whole file at a path; none when it cannot be opened or read whole.
MaybeBytes read_whole_file(const char* path);
