#include "engine/diagnostics.h"

#include <unistd.h>

#include <cerrno>
#include <set>
#include <string>

#include "engine/game_files.h"

namespace {

bool reports_on = true;
std::set<std::string> lines_written;

void report_once(std::string line) {
  if (!reports_on || !lines_written.insert(line).second) return;
  line += '\n';
  write_stderr(line.data(), line.size());
}

std::string archive_in_folder(std::string_view base_name) {
  return std::string(base_name) + ".DIR/DAT in " + game_dir;
}

}  // namespace

void write_fd_all(int fd, const char* bytes, size_t length) {
  while (length > 0) {
    ssize_t n = ::write(fd, bytes, length);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return;
    bytes += n;
    length -= static_cast<size_t>(n);
  }
}

void write_stderr(const char* bytes, size_t length) { write_fd_all(2, bytes, length); }

void report_unopened_archive(std::string_view base_name) {
  report_once("cannot open " + archive_in_folder(base_name));
}

void report_unusable_member(std::string_view archive_name, std::string_view member, std::string_view why) {
  // An archive made of bytes (tests, fuzzing) has no name and no folder.
  if (archive_name.empty()) return;
  report_once("cannot use " + std::string(member) + " of " + archive_in_folder(archive_name) + ": " +
              std::string(why));
}

void set_data_reports(bool on) { reports_on = on; }

void reset_data_reports() {
  reports_on = true;
  lines_written.clear();
}
