#include "engine/save_writer.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>

#include "engine/save_slots.h"
#include "engine/saved_games.h"

namespace {

SaveFileOps installed_ops;

// O_NONBLOCK: a FIFO left at the temporary path fails the save at once
// instead of waiting for a reader; a regular file ignores the flag.
int system_create(const std::string& path) {
  int fd;
  do fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_NONBLOCK | O_CLOEXEC, 0644);
  while (fd < 0 && errno == EINTR);
  return fd < 0 ? -1 : fd;
}

long system_write(int fd, const uint8_t* data, size_t size) {
  ssize_t n;
  do n = ::write(fd, data, size);
  while (n < 0 && errno == EINTR);
  return n < 0 ? -1 : static_cast<long>(n);
}

bool system_flush(int fd) { return ::fsync(fd) == 0; }

// A failed close may report a write that never reached the disk; it is not
// retried on EINTR, since the descriptor is gone either way.
bool system_close(int fd) { return ::close(fd) == 0; }

bool system_rename(const std::string& from, const std::string& to) {
  return std::rename(from.c_str(), to.c_str()) == 0;
}

// A rename lives in the directory, which the file's own fsync does not
// cover. A file system that cannot sync a directory (EINVAL) has nothing
// there to lose.
bool system_sync_directory(const std::string& directory) {
  int fd;
  do fd = ::open(directory.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  while (fd < 0 && errno == EINTR);
  if (fd < 0) return false;
  bool synced = ::fsync(fd) == 0 || errno == EINVAL;
  ::close(fd);
  return synced;
}

std::string directory_of(const std::string& path) {
  size_t slash = path.find_last_of('/');
  return slash == std::string::npos ? "." : slash == 0 ? "/" : path.substr(0, slash);
}

void system_remove(const std::string& path) { ::unlink(path.c_str()); }

SaveFileOps with_defaults(SaveFileOps ops) {
  SaveFileOps sys = system_save_file_ops();
  if (!ops.create) ops.create = sys.create;
  if (!ops.write) ops.write = sys.write;
  if (!ops.flush) ops.flush = sys.flush;
  if (!ops.close) ops.close = sys.close;
  if (!ops.rename) ops.rename = sys.rename;
  if (!ops.sync_directory) ops.sync_directory = sys.sync_directory;
  if (!ops.remove) ops.remove = sys.remove;
  return ops;
}

// Writes until every byte is out; an error or a write that makes no progress
// ends it.
bool write_all(const SaveFileOps& ops, int handle, const Bytes& bytes) {
  size_t done = 0;
  while (done < bytes.size()) {
    long n = ops.write(handle, bytes.data() + done, bytes.size() - done);
    if (n <= 0 || static_cast<size_t>(n) > bytes.size() - done) return false;
    done += static_cast<size_t>(n);
  }
  return true;
}

}  // namespace

SaveFileOps system_save_file_ops() {
  return {system_create, system_write, system_flush, system_close, system_rename, system_sync_directory, system_remove};
}

void set_save_file_ops(SaveFileOps ops) { installed_ops = std::move(ops); }

std::string temporary_save_path(const std::string& path) { return path + ".tmp"; }

bool write_file_atomically(const std::string& path, const Bytes& bytes) {
  const SaveFileOps ops = with_defaults(installed_ops);
  const std::string temp = temporary_save_path(path);
  int handle = ops.create(temp);
  if (handle < 0) return false;
  bool ok = write_all(ops, handle, bytes);
  ok = ok && ops.flush(handle);
  ok = ops.close(handle) && ok;
  ok = ok && ops.rename(temp, path);
  if (!ok) {
    ops.remove(temp);
    return false;
  }
  return ops.sync_directory(directory_of(path));
}

bool write_saved_game(int slot) {
  if (!is_save_slot(slot)) return false;
  MaybeBytes bytes = collect_saved_game();
  return bytes && write_file_atomically(save_slot_path(slot), *bytes);
}
