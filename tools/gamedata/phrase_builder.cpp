/*
 * Offsets count from the table's start, header included, and the extra last offset marks the end:
 * entries "ab" and "c" give offsets 6, 8, 9.
 */
#include "gamedata/phrase_builder.h"

#include <stdexcept>

namespace gamedata {

Bytes phrase_table(const std::vector<std::string>& entries) {
  Bytes out(2 * (entries.size() + 1), 0);
  auto put_offset = [&out](size_t i) {
    if (out.size() > 0xFFFF) throw std::length_error("phrase table over 64 KB");
    out[2 * i] = static_cast<uint8_t>(out.size());
    out[2 * i + 1] = static_cast<uint8_t>(out.size() >> 8);
  };
  for (size_t i = 0; i < entries.size(); ++i) {
    put_offset(i);
    out.insert(out.end(), entries[i].begin(), entries[i].end());
  }
  put_offset(entries.size());
  return out;
}

}  // namespace gamedata
