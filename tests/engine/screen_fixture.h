// A fixture for boxes, message boxes and menus: the demo image with its fonts,
// colour sets and palette, empty start-up banks, cleared pages, drawing into
// vga_screen under a full-screen row clip.
#pragma once
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "engine/display.h"
#include "engine/ds_image.h"
#include "engine/fonts.h"
#include "engine/input.h"
#include "engine/sprites.h"
#include "gamedata/demo_directory.h"
#include "gamedata/palette.h"

class ScreenFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    load(gamedata::demo_image());
    select_font(kDefaultFont);
    const Bytes palette = gamedata::demo_palette();
    set_palette_from_cmap(palette.data(), palette.size());
    aspect_correct = 0;  // window coordinates are page coordinates
    free_sprite_bank(init_sprites);
    free_sprite_bank(picture_layers);
    std::memset(vga_screen, 0, kPageSize);
    std::memset(back_buffer, 0, kPageSize);
    reset_display_state();
  }
  void TearDown() override {
    free_sprite_bank(init_sprites);
    free_sprite_bank(picture_layers);
    reset_display_state();
  }

  static void load(const gamedata::ImageBuilder& image) {
    std::memcpy(ds_image, image.image().data(), kImageSize);
  }
  static uint8_t pixel(int x, int y) { return vga_screen[y * kScreenWidth + x]; }
  static std::vector<uint8_t> screen() { return {vga_screen, vga_screen + kPageSize}; }
  // A recognisable background, so a restore can be told from a clear.
  static void fill_pattern() {
    for (size_t i = 0; i < kPageSize; ++i) vga_screen[i] = static_cast<uint8_t>(32 + (i * 7 + i / 320) % 64);
  }
};
