// The game's bitmap fonts, described by 10-byte records of the image.
#pragma once
#include <cstddef>
#include <cstdint>

constexpr uint16_t kDefaultFont = 0xA05C;
constexpr uint16_t kCurrentFont = 0x9B56;
constexpr size_t kFontRecordSize = 10;

extern uint8_t active_font[kFontRecordSize];

// Copies the font record at `font` into current_font and active_font.
void select_font(uint16_t font);
