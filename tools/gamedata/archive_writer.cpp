/*
 * Builds a game archive as a pair of files: a directory of fixed-size entries and a data file made
 * of a four-byte magic followed by the members' stored bytes. Members are added stored or packed,
 * and write produces the .DIR file and then the .DAT file through write_file.
 */
#include "gamedata/archive_writer.h"

#include <cstdio>
#include <stdexcept>

#include "engine/archive.h"
#include "gamedata/lzss_encoder.h"

namespace gamedata {

void ArchiveBuilder::add_raw(std::string_view name, const Bytes& stored, uint8_t flags) {
  // The limits match the directory entry: a name of up to 12 bytes placed from byte 6 on, and a
  // size in two bytes.
  if (name.size() > 12) throw std::logic_error("member name longer than 12: " + std::string(name));
  if (stored.size() > 0xFFFF) throw std::logic_error("member too large: " + std::string(name));
  members_.push_back({std::string(name), stored, flags});
}

void ArchiveBuilder::add_stored(std::string_view name, const Bytes& data) { add_raw(name, data, 0); }

void ArchiveBuilder::add_packed(std::string_view name, const Bytes& data) {
  // Flag 0x80 marks a member that holds packed data rather than plain bytes.
  add_raw(name, pack_member(data), 0x80);
}

Bytes ArchiveBuilder::dir_bytes() const {
  Bytes dir;
  // Offsets count from the start of the DAT file, past its 4-byte magic. Example: the first member
  // sits at 4, and after a 100-byte member the next one sits at 104.
  uint32_t offset = 4;
  for (const Member& m : members_) {
    uint8_t rec[kArchiveEntrySize] = {};
    for (int i = 0; i < 4; ++i) rec[i] = static_cast<uint8_t>(offset >> (8 * i));
    rec[4] = static_cast<uint8_t>(m.stored.size());
    rec[5] = static_cast<uint8_t>(m.stored.size() >> 8);
    // Unused name bytes stay 0 from the zeroed record.
    for (size_t i = 0; i < m.name.size(); ++i) rec[6 + i] = static_cast<uint8_t>(m.name[i]);
    rec[19] = m.flags;
    dir.insert(dir.end(), rec, rec + kArchiveEntrySize);
    offset += static_cast<uint32_t>(m.stored.size());
  }
  return dir;
}

Bytes ArchiveBuilder::dat_bytes() const {
  Bytes dat(kArchiveMagic, kArchiveMagic + 4);
  for (const Member& m : members_) dat.insert(dat.end(), m.stored.begin(), m.stored.end());
  return dat;
}

void ArchiveBuilder::write(const std::string& directory, std::string_view base) const {
  // If the DIR file fails, the exception stops the DAT file from being written.
  write_file(directory + "/" + std::string(base) + ".DIR", dir_bytes());
  write_file(directory + "/" + std::string(base) + ".DAT", dat_bytes());
}

void write_file(const std::string& path, const Bytes& data) {
  FILE* f = std::fopen(path.c_str(), "wb");
  if (!f) throw std::runtime_error("cannot create " + path);
  // An empty buffer skips fwrite. The file is still closed and checked, and either failure throws.
  bool ok = data.empty() || std::fwrite(data.data(), 1, data.size(), f) == data.size();
  ok = std::fclose(f) == 0 && ok;
  if (!ok) throw std::runtime_error("cannot write " + path);
}

}  // namespace gamedata
