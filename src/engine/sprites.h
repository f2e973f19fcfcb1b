// Pictures and sprite banks of the archives: 4-bit pixels drawn through the
// colour sets of the image, and raw 8-bit full-screen pictures.
#pragma once
#include <cstdint>
#include <string_view>
#include <vector>

#include "engine/archive.h"
#include "engine/colour_remap.h"
#include "engine/bytes.h"

// The 14-byte header of a picture member and of a bank frame.
constexpr size_t kPictureHeaderSize = 14;
// A raw picture fills at most one page.
constexpr size_t kRawPictureSize = 64000;

struct SpriteFrame {
  const uint8_t* pixels = nullptr;  // none: the frame draws nothing
  size_t pixel_bytes = 0;           // bytes readable from `pixels` on
  int16_t width = 0;
  int16_t hot_x = 0;
  int16_t hot_y = 0;
  uint8_t stride = 0;  // bytes per row, two pixels a byte
  uint8_t height = 0;
  uint8_t transparent = 0;
  uint8_t colour_set = 0;
};

// One picture member; its frame points into its own buffer, so it moves but
// does not copy.
struct SpriteImage {
  SpriteImage() = default;
  SpriteImage(SpriteImage&&) = default;
  SpriteImage& operator=(SpriteImage&&) = default;
  SpriteImage(const SpriteImage&) = delete;
  SpriteImage& operator=(const SpriteImage&) = delete;

  SpriteFrame frame;
  Bytes buffer;
};

// The frames of a B + "HDR.LZW" / B + "DAT.LZW" member pair; the frames point
// into pixel_data, so a bank moves but does not copy.
struct SpriteBank {
  SpriteBank() = default;
  SpriteBank(SpriteBank&&) = default;
  SpriteBank& operator=(SpriteBank&&) = default;
  SpriteBank(const SpriteBank&) = delete;
  SpriteBank& operator=(const SpriteBank&) = delete;

  std::vector<SpriteFrame> frames;
  Bytes header_data;
  Bytes pixel_data;
  size_t frame_count() const { return frames.size(); }
};

// The start-up banks: the mouse cursor and map icons, and the picture layers.
extern SpriteBank init_sprites;
extern SpriteBank init2_sprites;
extern SpriteBank picture_layers;

// Loads a picture member; false leaves an empty picture.
bool load_sprite(SpriteImage& picture, const Archive& archive, std::string_view member_name);
// Loads a bank; false leaves an empty bank. A header member shorter than one
// frame gives a bank of 0 frames (true).
bool load_sprite_bank(SpriteBank& bank, const Archive& archive, std::string_view base_name);
void free_sprite_bank(SpriteBank& bank);

// Draws a frame into draw_target with its hot spot at (x, y), through
// colour_remap, skipping the transparent colour, under the row clip.
void draw_frame(const SpriteFrame& frame, int x, int y);
// Frame `frame` of the bank, when the bank has it; nothing otherwise.
void draw_bank_frame(const SpriteBank& bank, int frame, int x, int y);
// The same rule into any page, drawing at most max_columns x max_rows pixels
// of the frame (the cursor draws only what it can save).
void draw_frame_on(uint8_t* page, const SpriteFrame& frame, int x, int y, int max_columns, int max_rows);
// Loads a picture member and draws it at (0, 0); nothing when it does not load.
void draw_picture_file(const Archive& archive, std::string_view member_name);

// Copies the first min(size, 64,000) bytes of a raw picture member into
// back_buffer; false (and nothing changed) when the member cannot be read.
bool load_raw_picture(const Archive& archive, std::string_view member_name);
