/*
 * Creates awkward files at a path and runs code under a time limit. put_hostile replaces whatever
 * is at the path with the chosen kind and reports whether it could be made. ends_in_time runs the
 * body on its own thread; past the limit, it keeps opening and closing the FIFO until the body
 * returns.
 */
#include "hostile_files.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <csignal>
#include <filesystem>
#include <future>

#include "gamedata/archive_writer.h"

namespace testing_support {

const char* hostile_name(Hostile kind) {
  switch (kind) {
    case Hostile::Fifo: return "FIFO";
    case Hostile::Directory: return "directory";
    case Hostile::Unreadable: return "unreadable";
    case Hostile::Empty: return "empty";
    case Hostile::OneByte: return "one byte";
    case Hostile::SparseGigabyte: return "sparse gigabyte";
  }
  return "?";
}

bool put_hostile(const std::string& path, Hostile kind) {
  // Clears a plain file or a whole directory left there by an earlier kind.
  std::filesystem::remove_all(path);
  switch (kind) {
    case Hostile::Fifo:
      return ::mkfifo(path.c_str(), 0644) == 0;
    case Hostile::Directory:
      return std::filesystem::create_directory(path);
    case Hostile::Unreadable:
      gamedata::write_file(path, {1, 2, 3});
      ::chmod(path.c_str(), 0);
      // Success is judged with access(), so a process that can still read the file gets false.
      return ::access(path.c_str(), R_OK) != 0;
    case Hostile::Empty:
      gamedata::write_file(path, {});
      return true;
    case Hostile::OneByte:
      gamedata::write_file(path, {0xCA});
      return true;
    case Hostile::SparseGigabyte:
      gamedata::write_file(path, {});
      // truncate extends the empty file to 1 GiB without writing data, so it takes no real space
      // on file systems that support sparse files.
      return ::truncate(path.c_str(), kGigabyte) == 0;
  }
  return false;
}

::testing::AssertionResult ends_in_time(const std::string& fifo, const std::function<void()>& body,
                                        std::chrono::milliseconds limit) {
  // A writer released onto a FIFO whose reader is gone gets an error, not a
  // signal that ends the test run.
  std::signal(SIGPIPE, SIG_IGN);
  std::future<void> done = std::async(std::launch::async, body);
  if (done.wait_for(limit) == std::future_status::ready) return ::testing::AssertionSuccess();
  do {
    // Opened read-write and non-blocking so this open returns at once instead of waiting for a
    // peer.
    int fd = ::open(fifo.c_str(), O_RDWR | O_NONBLOCK);
    if (fd >= 0) ::close(fd);
  } while (done.wait_for(std::chrono::milliseconds(50)) != std::future_status::ready);
  return ::testing::AssertionFailure() << "still running after " << limit.count() << " ms";
}

}  // namespace testing_support
