// Splitting one fuzz input into the pieces a reader takes.
#pragma once
#include <cstddef>
#include <cstdint>
#include <cstring>

#include "engine/bytes.h"

class FuzzInput {
 public:
  FuzzInput(const uint8_t* data, size_t size) : data_(data), size_(size) {}
  size_t remaining() const { return size_ - pos_; }
  uint8_t u8() { return pos_ < size_ ? data_[pos_++] : 0; }
  uint16_t u16() { return static_cast<uint16_t>(u8() | (u8() << 8)); }
  int16_t i16() { return static_cast<int16_t>(u16()); }
  // The next n bytes, or fewer at the end.
  Bytes take(size_t n) {
    if (n > remaining()) n = remaining();
    Bytes out(data_ + pos_, data_ + pos_ + n);
    pos_ += n;
    return out;
  }
  // A piece whose length is a u16 in front of it.
  Bytes piece() { return take(u16()); }
  Bytes rest() { return take(remaining()); }

 private:
  const uint8_t* data_;
  size_t size_;
  size_t pos_ = 0;
};
