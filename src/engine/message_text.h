// A message assembled from texts of the image into a buffer of fixed size;
// whatever does not fit is cut silently.
#pragma once
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

class MessageText {
 public:
  explicit MessageText(size_t capacity) : capacity_(capacity) {}
  MessageText& add(std::string_view s) {
    size_t room = capacity_ - text_.size();
    text_.append(s.substr(0, room));
    return *this;
  }
  MessageText& add_decimal(uint32_t n) { return add(std::to_string(n)); }
  std::string_view view() const { return text_; }
  const std::string& str() const { return text_; }

 private:
  size_t capacity_;
  std::string text_;
};
