// Resource archives: NAME.DIR (20-byte entries) plus NAME.DAT (magic CA CA D0 D0
// and the member data), with stored and LZSS-packed members.
#pragma once
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/bytes.h"
#include "engine/game_files.h"

struct ArchiveEntry {
  uint32_t offset = 0;       // start of the member in NAME.DAT
  uint16_t stored_size = 0;  // bytes the member occupies there
  char name[13] = {};        // NUL-padded, at most 12 characters
  uint8_t flags = 0;         // bit 7: packed
  bool packed() const { return (flags & 0x80) != 0; }
};

constexpr size_t kArchiveEntrySize = 20;
constexpr uint8_t kArchiveMagic[4] = {0xCA, 0xCA, 0xD0, 0xD0};
// A packed member claiming more than this is damaged, not data.
constexpr uint32_t kMaxUnpackedLength = 16u << 20;
// The limit in force; the fuzz targets lower it so that each input runs fast.
extern uint32_t max_unpacked_length;

// A directory larger than this is damaged, not data; reading it would only
// stall the game.
constexpr size_t kMaxArchiveEntries = 65536;

// Members are read from the open .DAT by their own offset and length, so a
// huge data file costs no more than the members asked for. An archive made
// of bytes holds its .DAT in `data` instead.
struct Archive {
  std::string name;  // the base name, for the reports; empty for one made of bytes
  GameFile file;
  Bytes data;
  std::vector<ArchiveEntry> entries;
  bool empty() const { return entries.empty() && data.empty() && !file.is_open(); }
  // The size of the .DAT.
  uint64_t data_size() const { return file.is_open() ? file.size() : data.size(); }
};

bool open_archive(Archive& archive, std::string_view base_name);
// Makes an archive of the bytes of its .DIR and .DAT files, under the same checks.
bool open_archive_from_bytes(Archive& archive, const Bytes& dir, Bytes dat);
void close_archive(Archive& archive);

// The first entry whose name equals `name` with ASCII letters folded; none if absent.
const ArchiveEntry* find_archive_member(const Archive& archive, std::string_view name);
// A copy of the entry's stored bytes, or none when they do not lie inside the
// archive data (or do not read).
MaybeBytes archive_member_bytes(const Archive& archive, const ArchiveEntry& entry);

// The stored bytes of a member, and its entry; none when it is missing or
// does not lie inside the archive data.
MaybeBytes read_stored_member(const Archive& archive, std::string_view name, const ArchiveEntry*& entry);

// A copy of a stored member or the unpacked bytes of a packed one.
MaybeBytes read_archive_member(const Archive& archive, std::string_view name);

// A member as read_archive_member gets it, without the report: its bytes,
// what is wrong with them ("missing", "cut short" or "malformed"; none when
// whole), and how many of them came from the data (a packed member's stream
// that ends early leaves the rest 0). For a caller that says in its own
// words what it cannot use.
struct MemberRead {
  MaybeBytes bytes;
  const char* fault = nullptr;
  size_t whole = 0;
};
MemberRead read_member_unreported(const Archive& archive, std::string_view name);

// A failed open, and a member that is missing, cut short or malformed, are
// reported on standard error (engine/diagnostics.h) by the readers above;
// a module that finds a member it read unusable says so through this.
void report_unusable_member(const Archive& archive, std::string_view member, std::string_view why);

// Unpacks a packed member (u32 length + LZSS stream); none when it is shorter
// than its length field or claims an absurd length. A stream that ends before
// the length is met leaves the rest 0; `produced`, when given, receives the
// number of bytes the stream yields, beyond the length included.
MaybeBytes unpack_member(const uint8_t* stored, size_t stored_size, size_t* produced = nullptr);
