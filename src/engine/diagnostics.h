// Lines on the standard streams: the start-up's messages, and why a screen
// goes on without its data.
#pragma once
#include <cstddef>
#include <string>
#include <string_view>

// Writes all bytes, repeating partial writes; an error or a write of nothing
// ends it silently.
void write_fd_all(int fd, const char* bytes, size_t length);
void write_stderr(const char* bytes, size_t length);

// A name from the data or the file system as it is written to a terminal:
// every byte outside printable ASCII as \xHH and the backslash as \\, so a
// damaged or hostile name cannot drive the terminal and reads back exactly.
std::string printable_name(std::string_view name);

// When a screen cannot use an archive or a member it goes on as its rules
// say, and one line on standard error names the archive, the member and the
// game folder. Each archive and each member is named once a run, for its
// first fault: the map and the songs ask again for what they miss on every
// visit, and a reader that finds more wrong with a member adds nothing new.
void report_unopened_archive(std::string_view base_name);
void report_unusable_member(std::string_view archive_name, std::string_view member, std::string_view why);
// The text of that line without its newline: "cannot use MEMBER of
// ARCHIVE.DIR/DAT in FOLDER: WHY", for a caller that says it in its own way.
std::string unusable_member_message(std::string_view archive_name, std::string_view member, std::string_view why);
// Start-up speaks for its own files in its own words and turns the reports
// on before it loads the banks the screens share; they are on by default.
void set_data_reports(bool on);
// Reports on, and every line may be written again.
void reset_data_reports();
