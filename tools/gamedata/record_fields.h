// Where a field of a campaign record lies in the image, for builders that
// write records before any image is installed: the game's own views name the
// fields, so a layout is written down once.
#pragma once
#include <cstdint>

namespace gamedata {

template <class Record>
uint16_t field_at(const Record& record, uint16_t field) {
  return static_cast<uint16_t>(record.offset() + field);
}

}  // namespace gamedata
