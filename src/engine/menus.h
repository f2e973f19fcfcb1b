// Menus defined in the image: a box with a colour, a title and items, each
// with a label, a hotkey, a disabled flag and a hit rectangle. A menu is named
// by the DS offset of its descriptor.
#pragma once
#include <cstdint>
#include <string_view>

#include "engine/ds_image.h"
#include "engine/rect.h"

constexpr uint16_t kMenuDescriptorSize = 18;
constexpr uint16_t kMenuItemSize = 12;

// yes_no_menu, the question box of ask_yes_no, and its two items.
constexpr uint16_t kYesNoMenu = 0x3E5A;
constexpr uint16_t kYesNoFirstItem = 0x3E42;
constexpr uint16_t kYesNoSecondItem = 0x3E4E;

// run_menu's result for Escape or a closed window.
constexpr uint32_t kMenuCancelled = 255;
// menu_hit_test's result when no item holds the point.
constexpr uint32_t kNoMenuItem = 256;

// The colour of disabled labels and of a cleared strip's title.
constexpr uint16_t kDisabledColour = 6;

// An 8-byte Rect record of the image (menu boxes and items, buttons and boxes
// of other screens): i16 x0, y0, x1, y1.
inline Rect ds_rect(uint16_t off) {
  return {ds_i16(off), ds_i16(static_cast<uint16_t>(off + 2)), ds_i16(static_cast<uint16_t>(off + 4)),
          ds_i16(static_cast<uint16_t>(off + 6))};
}
void ds_set_rect(uint16_t off, Rect r);

// A 12-byte item: label, hotkey, disabled flag and a hit rectangle relative to
// the menu box's top-left corner.
class MenuItem {
 public:
  explicit MenuItem(uint16_t offset) : base_(offset) {}
  uint16_t offset() const { return base_; }
  DS_FIELD(uint16_t, label, 0)
  DS_FIELD(uint8_t, hotkey, 2)
  DS_FIELD(uint8_t, disabled, 3)
  DS_FIELD(int16_t, x0, 4)
  DS_FIELD(int16_t, y0, 6)
  DS_FIELD(int16_t, x1, 8)
  DS_FIELD(int16_t, y1, 10)
  std::string_view label_text() const { return ds_text(label()); }
  Rect rect() const { return ds_rect(static_cast<uint16_t>(base_ + 4)); }
  void set_rect(Rect r) const { ds_set_rect(static_cast<uint16_t>(base_ + 4), r); }

 private:
  uint16_t base_;
};

// An 18-byte menu descriptor. Item i lies 12 * i bytes after `items`, the
// offsets wrapping at 64 KB.
class MenuDescriptor {
 public:
  explicit MenuDescriptor(uint16_t offset) : base_(offset) {}
  uint16_t offset() const { return base_; }
  DS_FIELD(int16_t, x0, 0)
  DS_FIELD(int16_t, y0, 2)
  DS_FIELD(int16_t, x1, 4)
  DS_FIELD(int16_t, y1, 6)
  DS_FIELD(uint16_t, text_colour, 8)
  DS_FIELD(uint16_t, items, 10)
  DS_FIELD(uint16_t, title, 12)
  DS_FIELD(uint8_t, item_count, 14)
  DS_FIELD(uint8_t, strip, 15)
  static constexpr uint16_t frame_flags_at = 16;  // u8[2]
  uint8_t frame_flag(int k) const { return ds_u8(static_cast<uint16_t>(base_ + frame_flags_at + (k & 1))); }
  void set_frame_flag(int k, uint8_t v) const { ds_set_u8(static_cast<uint16_t>(base_ + frame_flags_at + (k & 1)), v); }
  // The markers and the title are drawn when either flag is set.
  bool framed() const { return frame_flag(0) != 0 || frame_flag(1) != 0; }
  MenuItem item(int i) const { return MenuItem(static_cast<uint16_t>(items() + kMenuItemSize * i)); }
  std::string_view title_text() const { return ds_text(title()); }
  Rect box() const { return ds_rect(base_); }
  void set_box(Rect r) const { ds_set_rect(base_, r); }

 private:
  uint16_t base_;
};

inline MenuDescriptor yes_no_menu() { return MenuDescriptor(kYesNoMenu); }

// Style 1 draws the picture panel at the box's corner, style 2 a raised box,
// any other no background; then the labels, then the markers and the title
// when a frame flag is set.
void draw_menu(uint16_t menu, int style);
// Redraws one label over the old one: colour 15 when highlighted, else 6 when
// disabled, else the menu's colour. Nothing for an index out of the items.
void draw_menu_item(uint16_t menu, int32_t index, bool highlight);
// The item markers (one for a whole strip) and the title.
void draw_menu_frames(uint16_t menu);
// The title alone, in the current text_colour, mid-aligned near the top.
void draw_menu_title(uint16_t menu);
// Clears the frame flags, erases a strip's marker and redraws the title in
// colour 6.
void clear_menu_strip(uint16_t menu);
// The first item whose rectangle holds the screen point, or kNoMenuItem.
uint32_t menu_hit_test(uint16_t menu, int32_t x, int32_t y);
// The modal menu loop: a click on an item or its hotkey chooses it (disabled
// items too), Escape or a closed window gives kMenuCancelled.
uint32_t run_menu(uint16_t menu);
// The question box: the text over two choices; true for the first one.
bool ask_yes_no(std::string_view text);
// The box ask_yes_no draws for a text: the text's rectangle, at least as wide
// as the two choices and one line taller, grown by 7 on every side.
Rect question_box_rect(std::string_view text);
