// Builds sprite banks: B + "HDR.LZW" (14-byte frame headers) and B + "DAT.LZW"
// (the pixels of every frame), each stored or packed.
#pragma once
#include <string_view>
#include <vector>

#include "engine/bytes.h"
#include "gamedata/archive_writer.h"
#include "gamedata/picture_builder.h"

namespace gamedata {

class SpriteBankBuilder {
 public:
  // Appends a frame; its pixels follow the previous frame's in the data.
  void add_frame(const Picture& frame);
  // A frame header with an explicit pixel offset (for damaged banks).
  void add_header(const Picture& frame, uint32_t pixel_offset);
  // Raw bytes appended to the data member without a header.
  void add_data(const Bytes& bytes);

  Bytes header_member() const { return header_; }
  Bytes data_member() const { return data_; }
  // Adds base + "HDR.LZW" and base + "DAT.LZW"; the base holds at most 5 characters.
  void add_to(ArchiveBuilder& archive, std::string_view base, bool packed) const;

 private:
  Bytes header_;
  Bytes data_;
};

}  // namespace gamedata
