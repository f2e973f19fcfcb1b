// A fixture for text drawing: the demo image (its fonts and colour sets),
// drawing into a cleared back_buffer under a full-screen row clip.
#pragma once
#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <vector>

#include "engine/display.h"
#include "engine/ds_image.h"
#include "engine/fonts.h"
#include "engine/text.h"
#include "gamedata/colour_sets.h"
#include "gamedata/demo_directory.h"
#include "gamedata/font_builder.h"

class TextFixture : public ::testing::Test {
 protected:
  using Page = std::vector<uint8_t>;

  void SetUp() override {
    saved_target_ = draw_target;
    load(gamedata::demo_image());
    select_font(kDefaultFont);
    reset_display_state();
    draw_target = back_buffer;
    text_colour = 15;
  }
  void TearDown() override {
    reset_display_state();
    draw_target = saved_target_;
  }

  static void load(const gamedata::ImageBuilder& image) {
    std::memcpy(ds_image, image.image().data(), kImageSize);
  }

  // What `draw` leaves on a cleared page.
  static Page render(const std::function<void()>& draw) {
    std::memset(back_buffer, 0, sizeof back_buffer);
    draw();
    return Page(back_buffer, back_buffer + kPageSize);
  }
  static uint8_t pixel(const Page& page, int x, int y) { return page[y * kScreenWidth + x]; }
  static int ink_count(const Page& page) {
    int n = 0;
    for (uint8_t p : page) n += p != 0;
    return n;
  }

 private:
  uint8_t* saved_target_ = nullptr;
};
