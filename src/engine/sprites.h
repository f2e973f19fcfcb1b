// Pictures and sprite banks of the archives.
#pragma once
#include <cstdint>
#include <string_view>
#include <vector>

#include "engine/archive.h"
#include "engine/bytes.h"

struct SpriteFrame {
  const uint8_t* pixels = nullptr;
  int16_t width = 0;
  int16_t hot_x = 0;
  int16_t hot_y = 0;
  uint8_t stride = 0;
  uint8_t height = 0;
  uint8_t transparent = 0;
  uint8_t colour_set = 0;
};

struct SpriteBank {
  std::vector<SpriteFrame> frames;
  Bytes header_data;
  Bytes pixel_data;
  size_t frame_count() const { return frames.size(); }
};

// The start-up banks: the mouse cursor and map icons, and the picture layers.
extern SpriteBank init_sprites;
extern SpriteBank init2_sprites;
extern SpriteBank picture_layers;

bool load_sprite_bank(SpriteBank& bank, const Archive& archive, std::string_view base_name);
void free_sprite_bank(SpriteBank& bank);
