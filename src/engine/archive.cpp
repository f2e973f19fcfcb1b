/*
 * Opens a resource archive from a .DIR and .DAT pair, given either as files or as bytes, and reads
 * its members. Opening checks the directory size and the .DAT magic before copying any entry, so
 * an archive holds either all of its entries or none. Members are then found by case-folded name,
 * range-checked against the data size, and unpacked by lzss_decode when flagged as packed. The
 * readers differ only in whether their faults are reported.
 */
#include "engine/archive.h"

#include <algorithm>
#include <cstring>
#include <string>

#include "engine/diagnostics.h"
#include "engine/game_files.h"
#include "engine/lzss.h"

namespace {

constexpr size_t kMaxBaseName = 63;

std::string archive_file_name(std::string_view base, std::string_view suffix) {
  // Base and suffix fit together in 63 characters; a base of 63 or more drops the suffix entirely.
  std::string name(base.substr(0, kMaxBaseName));
  name.append(suffix.substr(0, kMaxBaseName - name.size()));
  return name;
}

char fold(char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c + 32) : c; }

}  // namespace

uint32_t max_unpacked_length = kMaxUnpackedLength;

namespace {

// Checks the .DIR and the start of the .DAT and copies the entries.
bool take_entries(Archive& archive, const Bytes& dir, const uint8_t* dat_start, uint64_t dat_size) {
  // Each failure returns before the entries are touched, so they stay as close_archive left them.
  if (dir.size() % kArchiveEntrySize != 0 || dir.size() / kArchiveEntrySize > kMaxArchiveEntries ||
      dat_size < 4 || std::memcmp(dat_start, kArchiveMagic, 4) != 0)
    return false;
  size_t count = dir.size() / kArchiveEntrySize;
  archive.entries.resize(count);
  for (size_t i = 0; i < count; ++i) {
    // Each 20-byte record holds the offset at 0, the size at 4, the name at 6 to 18 with its last
    // byte forced to NUL, and the flags at 19.
    const uint8_t* rec = dir.data() + i * kArchiveEntrySize;
    ArchiveEntry& e = archive.entries[i];
    e.offset = le_u32(rec);
    e.stored_size = le_u16(rec + 4);
    std::memcpy(e.name, rec + 6, 13);
    e.name[12] = '\0';
    e.flags = rec[19];
  }
  return true;
}

}  // namespace

bool open_archive(Archive& archive, std::string_view base_name) {
  close_archive(archive);
  // This bare base name is the one the open and member reports use.
  const std::string name = archive_file_name(base_name, "");
  MaybeBytes dir = read_game_file(archive_file_name(base_name, ".DIR"), kMaxArchiveEntries * kArchiveEntrySize);
  GameFile dat = open_game_file(archive_file_name(base_name, ".DAT"));
  // Only the four magic bytes of the .DAT are read here; members are read on demand.
  MaybeBytes magic = dir && dat.is_open() ? dat.read_at(0, 4) : std::nullopt;
  if (!magic || !take_entries(archive, *dir, magic->data(), dat.size())) {
    report_unopened_archive(name);
    return false;
  }
  archive.file = std::move(dat);
  archive.name = name;
  return true;
}

bool open_archive_from_bytes(Archive& archive, const Bytes& dir, Bytes dat) {
  close_archive(archive);
  if (!take_entries(archive, dir, dat.data(), dat.size())) return false;
  archive.data = std::move(dat);
  return true;
}

void close_archive(Archive& archive) {
  archive.name.clear();
  archive.file.close();
  // Swapping with empty containers releases their storage, not just their contents.
  Bytes().swap(archive.data);
  std::vector<ArchiveEntry>().swap(archive.entries);
}

const ArchiveEntry* find_archive_member(const Archive& archive, std::string_view name) {
  for (const ArchiveEntry& e : archive.entries) {
    size_t len = std::strlen(e.name);
    // A name with another length is skipped before any character is compared.
    if (len != name.size()) continue;
    bool same = true;
    for (size_t i = 0; i < len && same; ++i) same = fold(e.name[i]) == fold(name[i]);
    if (same) return &e;
  }
  return nullptr;
}

MaybeBytes archive_member_bytes(const Archive& archive, const ArchiveEntry& entry) {
  // A member that runs past the end of the data reads as none rather than short.
  if (!range_inside(entry.offset, entry.stored_size, archive.data_size())) return std::nullopt;
  if (archive.file.is_open()) return archive.file.read_at(entry.offset, entry.stored_size);
  const uint8_t* start = archive.data.data() + entry.offset;
  return Bytes(start, start + entry.stored_size);
}

MaybeBytes unpack_member(const uint8_t* stored, size_t stored_size, size_t* produced) {
  if (stored_size < 4) return std::nullopt;
  uint32_t n = le_u32(stored);
  if (n > max_unpacked_length) return std::nullopt;
  // The output is zero-filled first, so a stream that ends early still returns the full length
  // with a tail of 0.
  Bytes out(n, 0);
  size_t yielded = lzss_decode(stored + 4, stored_size - 4, out.data(), n);
  if (produced) *produced = yielded;
  return out;
}

namespace {

// The stored bytes of a member and its entry; none, and why, when it is
// missing or does not lie inside the archive data.
MaybeBytes stored_member(const Archive& archive, std::string_view name, const ArchiveEntry*& entry,
                         const char*& fault) {
  entry = find_archive_member(archive, name);
  if (!entry) {
    fault = "missing";
    return std::nullopt;
  }
  MaybeBytes stored = archive_member_bytes(archive, *entry);
  if (!stored) fault = "cut short";
  return stored;
}

}  // namespace

MaybeBytes read_stored_member(const Archive& archive, std::string_view name, const ArchiveEntry*& entry) {
  const char* fault = nullptr;
  MaybeBytes stored = stored_member(archive, name, entry, fault);
  if (fault) report_unusable_member(archive, name, fault);
  return stored;
}

MemberRead read_member_unreported(const Archive& archive, std::string_view name) {
  MemberRead read;
  const ArchiveEntry* e = nullptr;
  MaybeBytes stored = stored_member(archive, name, e, read.fault);
  if (!stored || !e->packed()) {
    // A stored member is whole to its own size, and a missing one to 0.
    read.whole = stored ? stored->size() : 0;
    read.bytes = std::move(stored);
    return read;
  }
  size_t produced = 0;
  read.bytes = unpack_member(stored->data(), stored->size(), &produced);
  // A length of 0 over a stream that yields bytes is a damaged length field,
  // not an empty member (a packed empty member has no items).
  if (!read.bytes || (read.bytes->empty() && produced > 0)) read.fault = "malformed";
  else if (produced < read.bytes->size()) read.fault = "cut short";
  // whole counts only the bytes the stream supplied, never more than the claimed length.
  read.whole = read.bytes ? std::min(produced, read.bytes->size()) : 0;
  return read;
}

MaybeBytes read_archive_member(const Archive& archive, std::string_view name) {
  MemberRead read = read_member_unreported(archive, name);
  if (read.fault) report_unusable_member(archive, name, read.fault);
  return std::move(read.bytes);
}

void report_unusable_member(const Archive& archive, std::string_view member, std::string_view why) {
  report_unusable_member(archive.name, member, why);
}
