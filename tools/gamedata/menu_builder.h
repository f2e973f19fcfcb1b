// Menus and caption records of the image: MenuDescriptor and MenuItem records
// with their texts, and the two-offset caption records of the timed captions.
#pragma once
#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "engine/rect.h"
#include "gamedata/image_builder.h"

namespace gamedata {

struct MenuItemSpec {
  std::string label;
  uint8_t hotkey = 0;  // upper case for letter keys
  bool disabled = false;
  Rect rect;  // relative to the menu box's top-left corner
};

struct MenuSpec {
  Rect box;
  uint16_t text_colour = 0;  // colour set in bits 8..13, colour in bits 0..3
  std::string title;
  // A text the image already holds (or a buffer the game fills) instead of `title`.
  std::optional<uint16_t> title_offset;
  uint8_t strip = 0;
  std::array<uint8_t, 2> frame_flags{0, 0};
  std::vector<MenuItemSpec> items;
};

// A Rect record (four i16, laid out as a menu box) at `at`.
void write_rect(ImageBuilder& image, uint16_t at, Rect r);

// Writes the 18-byte descriptor at `at` and its items, one 12-byte record
// after another, at `items_at` (allocated when not given); labels and title go
// into the text arena.
void write_menu(ImageBuilder& image, uint16_t at, const MenuSpec& menu,
                std::optional<uint16_t> items_at = std::nullopt);
// The same with the descriptor allocated too; returns its offset.
uint16_t add_menu(ImageBuilder& image, const MenuSpec& menu);

// A caption record at `at`: the offsets of its title and body texts.
void write_caption(ImageBuilder& image, uint16_t at, std::string_view title, std::string_view body);

// Items stacked in one column, `pitch` rows apart from row `top`, each
// `width` columns wide and `height` rows tall, starting at column `left`.
std::vector<MenuItemSpec> stacked_items(const std::vector<std::string>& labels, const std::string& hotkeys,
                                        int left, int top, int width, int height, int pitch);

}  // namespace gamedata
