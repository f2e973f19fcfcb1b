/*
 * Collects sprite frames into two byte buffers, one a run of 14-byte frame headers and the other
 * the concatenated pixels, and writes them as a pair of archive members. Each header is the
 * picture header with bytes 10..13 replaced by a little-endian pixel offset.
 */
#include "gamedata/sprite_builder.h"

#include <stdexcept>
#include <string>

namespace gamedata {

void SpriteBankBuilder::add_header(const Picture& frame, uint32_t pixel_offset) {
  Bytes h = picture_header(frame);
  for (int i = 0; i < 4; ++i) h[10 + i] = static_cast<uint8_t>(pixel_offset >> (8 * i));
  header_.insert(header_.end(), h.begin(), h.end());
}

void SpriteBankBuilder::add_frame(const Picture& frame) {
  // The offset counts from 2 before the first data byte.
  add_header(frame, static_cast<uint32_t>(data_.size() + 2));
  add_data(frame.pixels);
}

void SpriteBankBuilder::add_data(const Bytes& bytes) { data_.insert(data_.end(), bytes.begin(), bytes.end()); }

void SpriteBankBuilder::add_to(ArchiveBuilder& archive, std::string_view base, bool packed) const {
  if (base.size() > 5) throw std::logic_error("bank base name longer than 5: " + std::string(base));
  std::string b(base);
  if (packed) {
    archive.add_packed(b + "HDR.LZW", header_);
    archive.add_packed(b + "DAT.LZW", data_);
  } else {
    archive.add_stored(b + "HDR.LZW", header_);
    archive.add_stored(b + "DAT.LZW", data_);
  }
}

}  // namespace gamedata
