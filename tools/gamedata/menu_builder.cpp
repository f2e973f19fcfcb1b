/*
 * Turns menu specs into descriptor and item records in the image, taking label and title texts
 * from the text arena. Arena allocations follow a fixed order after any descriptor add_menu takes:
 * the item block, then each label, then the title, so the layout depends on that order.
 */
#include "gamedata/menu_builder.h"

#include <stdexcept>

#include "engine/menus.h"

namespace gamedata {

namespace {

uint16_t field(uint16_t record, uint16_t at) { return static_cast<uint16_t>(record + at); }

}  // namespace

// x0 goes at `at` itself and the other three corners at the descriptor's field offsets, so item
// rectangles share the box layout.
void write_rect(ImageBuilder& image, uint16_t at, Rect r) {
  image.i16(at, r.x0);
  image.i16(field(at, MenuDescriptor::y0_at), r.y0);
  image.i16(field(at, MenuDescriptor::x1_at), r.x1);
  image.i16(field(at, MenuDescriptor::y1_at), r.y1);
}

void write_menu(ImageBuilder& image, uint16_t at, const MenuSpec& menu, std::optional<uint16_t> items_at) {
  // The item count is stored in one byte.
  if (menu.items.size() > 255) throw std::logic_error("a menu holds at most 255 items");
  // Item records lie back to back, with record i at items + i * kMenuItemSize.
  const uint16_t items = items_at ? *items_at : image.alloc(kMenuItemSize * menu.items.size());
  for (size_t i = 0; i < menu.items.size(); ++i) {
    const MenuItemSpec& item = menu.items[i];
    const auto base = static_cast<uint16_t>(items + kMenuItemSize * i);
    image.u16(field(base, MenuItem::label_at), image.alloc_text(item.label));
    image.u8(field(base, MenuItem::hotkey_at), item.hotkey);
    image.u8(field(base, MenuItem::disabled_at), item.disabled ? 1 : 0);
    write_rect(image, field(base, MenuItem::x0_at), item.rect);
  }
  write_rect(image, field(at, MenuDescriptor::x0_at), menu.box);
  image.u16(field(at, MenuDescriptor::text_colour_at), menu.text_colour);
  image.u16(field(at, MenuDescriptor::items_at), items);
  // A given title_offset is stored as is and allocates no text.
  image.u16(field(at, MenuDescriptor::title_at), menu.title_offset ? *menu.title_offset : image.alloc_text(menu.title));
  image.u8(field(at, MenuDescriptor::item_count_at), static_cast<uint8_t>(menu.items.size()));
  image.u8(field(at, MenuDescriptor::strip_at), menu.strip);
  image.u8(field(at, MenuDescriptor::frame_flags_at), menu.frame_flags[0]);
  image.u8(field(at, MenuDescriptor::frame_flags_at + 1), menu.frame_flags[1]);
}

uint16_t add_menu(ImageBuilder& image, const MenuSpec& menu) {
  const uint16_t at = image.alloc(kMenuDescriptorSize);
  write_menu(image, at, menu);
  return at;
}

void write_caption(ImageBuilder& image, uint16_t at, std::string_view title, std::string_view body) {
  // The title text is allocated before the body, so it comes first in the arena order.
  image.u16(at, image.alloc_text(title));
  image.u16(static_cast<uint16_t>(at + 2), image.alloc_text(body));
}

std::vector<MenuItemSpec> stacked_items(const std::vector<std::string>& labels, const std::string& hotkeys,
                                        int left, int top, int width, int height, int pitch) {
  std::vector<MenuItemSpec> items;
  for (size_t i = 0; i < labels.size(); ++i) {
    // Corners are inclusive: left 8, top 20, width 100, height 10 and pitch 12 give item 2 the
    // rect (8, 44, 107, 53). Items past the end of hotkeys get hotkey 0.
    const int y = top + pitch * static_cast<int>(i);
    items.push_back({labels[i], static_cast<uint8_t>(i < hotkeys.size() ? hotkeys[i] : 0), false,
                     Rect{static_cast<int16_t>(left), static_cast<int16_t>(y), static_cast<int16_t>(left + width - 1),
                          static_cast<int16_t>(y + height - 1)}});
  }
  return items;
}

}  // namespace gamedata
