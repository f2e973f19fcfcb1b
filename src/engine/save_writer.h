// Writing a saved game so that a failure never costs the previous one: the
// bytes go to a temporary file in the same directory, which is flushed to
// disk, closed with its result checked and only then renamed over the slot;
// last the directory is synced, since until then a power loss may undo the
// rename.
#pragma once
#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>

#include "engine/bytes.h"

// The file operations of the writer, a seam so tests can fail each step.
struct SaveFileOps {
  // A handle >= 0, or -1.
  std::function<int(const std::string& path)> create;
  // Bytes written (fewer than asked is a short write), 0 for no progress, -1 for an error.
  std::function<long(int handle, const uint8_t* data, size_t size)> write;
  std::function<bool(int handle)> flush;
  std::function<bool(int handle)> close;
  std::function<bool(const std::string& from, const std::string& to)> rename;
  // Makes the directory's entries durable.
  std::function<bool(const std::string& directory)> sync_directory;
  std::function<void(const std::string& path)> remove;
};

// The operating system's operations.
SaveFileOps system_save_file_ops();
// Installs `ops` for later writes; empty members fall back to the system's.
void set_save_file_ops(SaveFileOps ops);

// The temporary file of a target path: same directory, so the rename is atomic.
std::string temporary_save_path(const std::string& path);

// Writes `bytes` as the file at `path` through the temporary file. False
// when any step failed; the file at `path` is then what it was before, except
// after a failed directory sync, when the new file may stand but is not sure
// to survive a power loss.
bool write_file_atomically(const std::string& path, const Bytes& bytes);

// Writes the blocks of the save table of ds_image into slot 0..8. False on any
// failure (a slot out of range, a table the loader would refuse, a file step).
bool write_saved_game(int slot);
