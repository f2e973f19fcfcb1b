/*
 * Writes diagnostic lines to standard error and shields them from control bytes in names.
 * report_once keys each line on its subject without the reason, so a later report for the same
 * archive or member with another reason is dropped. reports_on and the set of named subjects are
 * process-wide state; reset_data_reports clears both.
 */
#include "engine/diagnostics.h"

#include <unistd.h>

#include <cerrno>
#include <set>
#include <string>

#include "engine/game_files.h"

namespace {

bool reports_on = true;
// What was named: "cannot open ARCHIVE ..." or "cannot use MEMBER of ...".
std::set<std::string> named;

// `subject` names what cannot be used; `why`, when given, follows it.
void report_once(std::string subject, std::string_view why) {
  // The check short-circuits: while reports are off nothing is recorded, so a subject skipped then
  // can still be written after they are turned on.
  if (!reports_on || !named.insert(subject).second) return;
  if (!why.empty()) subject.append(": ").append(why);
  subject += '\n';
  write_stderr(subject.data(), subject.size());
}

std::string archive_in_folder(std::string_view base_name) {
  return printable_name(base_name) + ".DIR/DAT in " + printable_name(game_dir);
}

std::string unusable_member_subject(std::string_view archive_name, std::string_view member) {
  return "cannot use " + printable_name(member) + " of " + archive_in_folder(archive_name);
}

}  // namespace

void write_fd_all(int fd, const char* bytes, size_t length) {
  while (length > 0) {
    ssize_t n = ::write(fd, bytes, length);
    // An interrupted write is retried; any other failure, or a write of zero bytes, returns with
    // the rest unwritten.
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return;
    bytes += n;
    length -= static_cast<size_t>(n);
  }
}

void write_stderr(const char* bytes, size_t length) { write_fd_all(2, bytes, length); }

std::string printable_name(std::string_view name) {
  static constexpr char kHex[] = "0123456789abcdef";
  std::string out;
  out.reserve(name.size());
  for (char ch : name) {
    const auto byte = static_cast<unsigned char>(ch);
    // The backslash is doubled so that a literal "\x1b" in a name reads back apart from the
    // escaped byte 0x1B.
    if (byte == '\\') {
      out += "\\\\";
    } else if (byte >= 0x20 && byte <= 0x7E) {
      out += ch;
    } else {
      out += "\\x";
      // High nibble first, so byte 0x1B becomes \x1b.
      out += kHex[byte >> 4];
      out += kHex[byte & 0x0F];
    }
  }
  return out;
}

void report_unopened_archive(std::string_view base_name) {
  report_once("cannot open " + archive_in_folder(base_name), {});
}

void report_unusable_member(std::string_view archive_name, std::string_view member, std::string_view why) {
  // An archive made of bytes (tests, fuzzing) has no name and no folder.
  if (archive_name.empty()) return;
  report_once(unusable_member_subject(archive_name, member), why);
}

std::string unusable_member_message(std::string_view archive_name, std::string_view member, std::string_view why) {
  // Unlike report_unusable_member, this builds the text even for an unnamed archive and whether or
  // not the line was reported.
  return unusable_member_subject(archive_name, member).append(": ").append(why);
}

void set_data_reports(bool on) { reports_on = on; }

void reset_data_reports() {
  reports_on = true;
  named.clear();
}
