#include "engine/archive.h"

#include <cstring>
#include <string>

#include "engine/game_files.h"
#include "engine/lzss.h"

namespace {

constexpr size_t kMaxBaseName = 63;

std::string archive_file_name(std::string_view base, std::string_view suffix) {
  std::string name(base.substr(0, kMaxBaseName));
  name.append(suffix.substr(0, kMaxBaseName - name.size()));
  return name;
}

char fold(char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c + 32) : c; }

}  // namespace

uint32_t max_unpacked_length = kMaxUnpackedLength;

bool open_archive(Archive& archive, std::string_view base_name) {
  close_archive(archive);
  MaybeBytes dir = read_game_file(archive_file_name(base_name, ".DIR"));
  MaybeBytes dat = read_game_file(archive_file_name(base_name, ".DAT"));
  return dir && dat && open_archive_from_bytes(archive, *dir, std::move(*dat));
}

bool open_archive_from_bytes(Archive& archive, const Bytes& dir, Bytes dat) {
  close_archive(archive);
  if (dir.size() % kArchiveEntrySize != 0 || dat.size() < 4 || std::memcmp(dat.data(), kArchiveMagic, 4) != 0)
    return false;
  size_t count = dir.size() / kArchiveEntrySize;
  archive.entries.resize(count);
  for (size_t i = 0; i < count; ++i) {
    const uint8_t* rec = dir.data() + i * kArchiveEntrySize;
    ArchiveEntry& e = archive.entries[i];
    e.offset = le_u32(rec);
    e.stored_size = le_u16(rec + 4);
    std::memcpy(e.name, rec + 6, 13);
    e.name[12] = '\0';
    e.flags = rec[19];
  }
  archive.data = std::move(dat);
  return true;
}

void close_archive(Archive& archive) {
  Bytes().swap(archive.data);
  std::vector<ArchiveEntry>().swap(archive.entries);
}

const ArchiveEntry* find_archive_member(const Archive& archive, std::string_view name) {
  for (const ArchiveEntry& e : archive.entries) {
    size_t len = std::strlen(e.name);
    if (len != name.size()) continue;
    bool same = true;
    for (size_t i = 0; i < len && same; ++i) same = fold(e.name[i]) == fold(name[i]);
    if (same) return &e;
  }
  return nullptr;
}

const uint8_t* archive_member_bytes(const Archive& archive, const ArchiveEntry& entry) {
  if (!range_inside(entry.offset, entry.stored_size, archive.data.size())) return nullptr;
  return archive.data.data() + entry.offset;
}

MaybeBytes unpack_member(const uint8_t* stored, size_t stored_size) {
  if (stored_size < 4) return std::nullopt;
  uint32_t n = le_u32(stored);
  if (n > max_unpacked_length) return std::nullopt;
  Bytes out(n, 0);
  lzss_decode(stored + 4, stored_size - 4, out.data(), n);
  return out;
}

MaybeBytes read_archive_member(const Archive& archive, std::string_view name) {
  const ArchiveEntry* e = find_archive_member(archive, name);
  if (!e) return std::nullopt;
  const uint8_t* stored = archive_member_bytes(archive, *e);
  if (!stored) return std::nullopt;
  if (e->packed()) return unpack_member(stored, e->stored_size);
  return Bytes(stored, stored + e->stored_size);
}
