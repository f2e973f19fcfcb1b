// Writes resource archives: NAME.DIR with 20-byte entries and NAME.DAT with
// the magic and the member data, stored or LZSS-packed.
#pragma once
#include <string>
#include <string_view>
#include <vector>

#include "engine/bytes.h"

namespace gamedata {

class ArchiveBuilder {
 public:
  // Member names hold at most 12 characters.
  void add_stored(std::string_view name, const Bytes& data);
  // Packs `data` as a packed member (u32 length + LZSS stream).
  void add_packed(std::string_view name, const Bytes& data);
  // A member with raw stored bytes and flags as given (for damaged archives).
  void add_raw(std::string_view name, const Bytes& stored, uint8_t flags);

  Bytes dir_bytes() const;
  Bytes dat_bytes() const;
  // Writes DIR and DAT as `directory`/`base`.DIR and .DAT.
  void write(const std::string& directory, std::string_view base) const;

 private:
  struct Member {
    std::string name;
    Bytes stored;
    uint8_t flags;
  };
  std::vector<Member> members_;
};

// Writes bytes to a file, creating or truncating it; throws on failure.
void write_file(const std::string& path, const Bytes& data);

}  // namespace gamedata
