// The 64 KB data-segment image: all game state, rule tables, menus and texts.
// Every access goes through these accessors; offsets are 16-bit and wrap.
#pragma once
#include <cstddef>
#include <cstdint>
#include <string_view>

constexpr size_t kImageSize = 0x10000;
extern uint8_t ds_image[kImageSize];

inline uint8_t ds_u8(uint16_t off) { return ds_image[off]; }
inline int8_t ds_i8(uint16_t off) { return static_cast<int8_t>(ds_image[off]); }
inline uint16_t ds_u16(uint16_t off) {
  return static_cast<uint16_t>(ds_image[off] | (ds_image[static_cast<uint16_t>(off + 1)] << 8));
}
inline int16_t ds_i16(uint16_t off) { return static_cast<int16_t>(ds_u16(off)); }
inline uint32_t ds_u32(uint16_t off) {
  return ds_u16(off) | (static_cast<uint32_t>(ds_u16(static_cast<uint16_t>(off + 2))) << 16);
}
inline int32_t ds_i32(uint16_t off) { return static_cast<int32_t>(ds_u32(off)); }

inline void ds_set_u8(uint16_t off, uint8_t v) { ds_image[off] = v; }
inline void ds_set_i8(uint16_t off, int8_t v) { ds_image[off] = static_cast<uint8_t>(v); }
inline void ds_set_u16(uint16_t off, uint16_t v) {
  ds_image[off] = static_cast<uint8_t>(v);
  ds_image[static_cast<uint16_t>(off + 1)] = static_cast<uint8_t>(v >> 8);
}
inline void ds_set_i16(uint16_t off, int16_t v) { ds_set_u16(off, static_cast<uint16_t>(v)); }
inline void ds_set_u32(uint16_t off, uint32_t v) {
  ds_set_u16(off, static_cast<uint16_t>(v));
  ds_set_u16(static_cast<uint16_t>(off + 2), static_cast<uint16_t>(v >> 16));
}

// Copies n bytes out of / into the image, wrapping at 64 KB.
void ds_read(uint16_t off, uint8_t* out, size_t n);
void ds_write(uint16_t off, const uint8_t* in, size_t n);

// A text of the image: from `off` up to the first NUL or the end of the image
// (texts do not wrap).
std::string_view ds_text(uint16_t off);
// The text whose offset is held in the u16 at `ptr_off`.
inline std::string_view ds_string_at(uint16_t ptr_off) { return ds_text(ds_u16(ptr_off)); }

// Typed access for record views: ds_get<int16_t>(off), ds_put<uint8_t>(off, v).
template <typename T>
T ds_get(uint16_t off) {
  static_assert(sizeof(T) == 1 || sizeof(T) == 2 || sizeof(T) == 4);
  if constexpr (sizeof(T) == 1) return static_cast<T>(ds_u8(off));
  else if constexpr (sizeof(T) == 2) return static_cast<T>(ds_u16(off));
  else return static_cast<T>(ds_u32(off));
}
template <typename T>
void ds_put(uint16_t off, T v) {
  static_assert(sizeof(T) == 1 || sizeof(T) == 2 || sizeof(T) == 4);
  if constexpr (sizeof(T) == 1) ds_set_u8(off, static_cast<uint8_t>(v));
  else if constexpr (sizeof(T) == 2) ds_set_u16(off, static_cast<uint16_t>(v));
  else ds_set_u32(off, static_cast<uint32_t>(v));
}

// A field of a record view: `name()` reads it, `set_name(v)` writes it.
#define DS_FIELD(type, name, offset)                                                  \
  static constexpr uint16_t name##_at = (offset);                                     \
  type name() const { return ds_get<type>(static_cast<uint16_t>(base_ + (offset))); } \
  void set_##name(type v) const { ds_put<type>(static_cast<uint16_t>(base_ + (offset)), v); }
