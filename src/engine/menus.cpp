/*
 * Draws menus and runs them modally. Their descriptors live in the DS image and are read through
 * MenuDescriptor and MenuItem. draw_menu draws the background, then the labels, then the frames.
 * run_menu presents frames until a click maps to an item through menu_hit_test, or a key maps to
 * one through hotkey_item. ask_yes_no writes a layout into the shared yes/no menu, saves the
 * screen under it, runs the menu and restores the screen.
 */
#include "engine/menus.h"

#include <algorithm>

#include "engine/boxes.h"
#include "engine/display.h"
#include "engine/input.h"
#include "engine/text.h"

namespace {

// Labels start after a marker and three blank columns.
constexpr int32_t kLabelIndent = 11;
// Key codes run_menu looks at.
constexpr uint32_t kEscape = 27;
// Button bits as in mouse_buttons: bit 0 is any non-right button, bit 1 is the right button.
constexpr uint32_t kLeftButton = 1;
constexpr uint32_t kRightButton = 2;

// Positions are the menu box's corner plus the item's corner plus the indent. The global
// text_colour is left set to `colour` afterwards.
void draw_label(MenuDescriptor m, MenuItem item, uint16_t colour) {
  text_colour = colour;
  draw_text(item.label_text(), m.x0() + item.x0() + kLabelIndent, m.y0() + item.y0());
}

// The text's rectangle in the question box: room for the two choices under it.
Rect question_text_rect(std::string_view text) { return text_box_rect(text, 74, 1, 159, 99); }

uint16_t label_colour(MenuDescriptor m, MenuItem item) {
  return item.disabled() ? kDisabledColour : m.text_colour();
}

// A marker: a bar on its top and bottom rows and three dotted columns between.
void draw_marker(int32_t x, int32_t top, int32_t bottom) {
  // The bar covers columns x+1..x+7, so a marker needs 8 columns to the right of x, as
  // clear_menu_strip assumes.
  for (int32_t dx = 1; dx <= 7; ++dx) {
    put_clipped_pixel(x + dx, top, kGreyLine);
    put_clipped_pixel(x + dx, bottom, kGreyLine);
  }
  // Rows outside the page are skipped, not walked: a damaged item may span
  // 65,536 of them.
  const int32_t first = std::max<int32_t>(top, 0);
  // For top=-5 and bottom=300 only rows 0..kScreenHeight-1 are walked.
  const int32_t last = std::min<int32_t>(bottom, kScreenHeight - 1);
  for (int32_t y = first; y <= last; ++y)
    for (int32_t dx = 2; dx <= 6; dx += 2) put_clipped_pixel(x + dx, y, kGreyLine);
}

// Where a strip's single marker stands.
struct StripMarker {
  int32_t x, top, bottom;
};
// Needs item_count ≥ 1, because item(count-1) is read. Both callers check this. The marker runs
// from the first item's top to the last item's bottom, at the first item's x.
StripMarker strip_marker(MenuDescriptor m) {
  const MenuItem first = m.item(0);
  const MenuItem last = m.item(m.item_count() - 1);
  return {m.x0() + first.x0(), m.y0() + first.y0(), m.y0() + last.y1() - 1};
}

// The item whose hotkey is the key (letters taken as upper case), 255 for an
// Escape no item claims, else kNoMenuItem.
uint32_t hotkey_item(MenuDescriptor m, uint32_t key) {
  // XOR 0x20 folds a lower-case letter to upper case: 'y' (0x79) becomes 'Y' (0x59). Key 0 matches
  // an item whose hotkey byte is 0, which is how run_menu handles a right click.
  const uint32_t c = (key >= 'a' && key <= 'z') ? key ^ 0x20 : key;
  for (int i = 0; i < m.item_count(); ++i)
    if (m.item(i).hotkey() == c) return static_cast<uint32_t>(i);
  // Escape cancels only when no item has 27 as its hotkey.
  return c == kEscape ? kMenuCancelled : kNoMenuItem;
}

}  // namespace

// The four i16 fields lie at off, off+2, off+4 and off+6. The uint16 casts wrap these offsets at
// 64 KB.
void ds_set_rect(uint16_t off, Rect r) {
  ds_set_i16(off, r.x0);
  ds_set_i16(static_cast<uint16_t>(off + 2), r.y0);
  ds_set_i16(static_cast<uint16_t>(off + 4), r.x1);
  ds_set_i16(static_cast<uint16_t>(off + 6), r.y1);
}

void draw_menu(uint16_t menu, int style) {
  const MenuDescriptor m(menu);
  if (style == 1) draw_picture_panel(m.x0(), m.y0());
  if (style == 2) draw_bevel_box(kPanelFill, m.box(), 1);
  for (int i = 0; i < m.item_count(); ++i) draw_label(m, m.item(i), label_colour(m, m.item(i)));
  if (m.framed()) draw_menu_frames(menu);
}

void draw_menu_item(uint16_t menu, int32_t index, bool highlight) {
  const MenuDescriptor m(menu);
  // kNoMenuItem (256) always fails the last test, since item_count is 8-bit. kMenuCancelled (255)
  // is excluded explicitly, because a 255-item menu would otherwise accept it.
  if (index < 0 || index == static_cast<int32_t>(kMenuCancelled) || index >= m.item_count()) return;
  const MenuItem item = m.item(index);
  draw_label(m, item, highlight ? 15 : label_colour(m, item));
}

void draw_menu_frames(uint16_t menu) {
  const MenuDescriptor m(menu);
  draw_colour = kGreyLine;
  if (m.item_count() != 0) {
    if (m.strip() == 0) {
      for (int i = 0; i < m.item_count(); ++i) {
        const MenuItem item = m.item(i);
        draw_marker(m.x0() + item.x0(), m.y0() + item.y0(), m.y0() + item.y1() - 1);
      }
    } else {
      const StripMarker s = strip_marker(m);
      draw_marker(s.x, s.top, s.bottom);
    }
  }
  // XOR 15 inverts the menu colour for the title: colour 0 gives 15, and 15 gives 0.
  text_colour = m.text_colour() ^ 15;
  draw_menu_title(menu);
}

void draw_menu_title(uint16_t menu) {
  const MenuDescriptor m(menu);
  draw_text_middle(m.title_text(), (m.x0() + m.x1()) / 2, m.y0() + 6);
}

void clear_menu_strip(uint16_t menu) {
  const MenuDescriptor m(menu);
  // With both flags cleared, a later draw_menu skips the markers and the title.
  m.set_frame_flag(0, 0);
  m.set_frame_flag(1, 0);
  draw_colour = kPanelFill;
  if (m.strip() != 0 && m.item_count() != 0) {
    const StripMarker s = strip_marker(m);
    const int32_t left = std::max(s.x, 0);
    // This spans the marker's columns x..x+8. A marker wholly off the page gives left > right: for
    // s.x=-10, left is 0 and right is -2, so nothing is filled.
    const int32_t right = std::min(s.x, 311) + 8;
    if (left <= right) fill_clipped(kPanelFill, left, s.top, right, s.bottom);
  }
  text_colour = kDisabledColour;
  draw_menu_title(menu);
}

uint32_t menu_hit_test(uint16_t menu, int32_t x, int32_t y) {
  const MenuDescriptor m(menu);
  // Bounds are inclusive. A menu with no items never hits.
  if (x < m.x0() || x > m.x1() || y < m.y0() || y > m.y1() || m.item_count() == 0) return kNoMenuItem;
  const int32_t dx = x - m.x0();
  const int32_t dy = y - m.y0();
  for (int i = 0; i < m.item_count(); ++i) {
    const MenuItem item = m.item(i);
    // Item rectangles are relative to the box's corner and inclusive. Where items overlap, the
    // lowest index wins.
    if (item.x0() <= dx && dx <= item.x1() && item.y0() <= dy && dy <= item.y1()) return static_cast<uint32_t>(i);
  }
  return kNoMenuItem;
}

uint32_t run_menu(uint16_t menu) {
  if (quit_requested) return kMenuCancelled;
  // The button held when the menu opens does not count.
  present_until_released();
  if (quit_requested) return kMenuCancelled;

  const MenuDescriptor m(menu);
  uint32_t choice = kNoMenuItem;
  while (choice == kNoMenuItem) {
    uint32_t buttons = 0;
    const int32_t key = present_with_cursor(&buttons);
    // The left bit wins even when both buttons are held. The right-click path is taken only when
    // the right button is held alone. A click outside every item keeps the loop running.
    if (buttons & kLeftButton)
      choice = menu_hit_test(menu, cursor_x, cursor_y);
    else if (buttons == kRightButton)
      choice = hotkey_item(m, 0);  // a right click chooses the item without a hotkey
    else if (key != 0)
      choice = hotkey_item(m, static_cast<uint32_t>(key));
    // A closed window overrides any choice made in the same frame.
    if (quit_requested) choice = kMenuCancelled;
  }

  // A cancel highlights nothing, since draw_menu_item ignores 255. Waiting for release keeps the
  // choosing click from reaching the next screen.
  draw_menu_item(menu, static_cast<int32_t>(choice), true);
  present_until_released();
  return choice;
}

Rect question_box_rect(std::string_view text) { return grown(question_text_rect(text), 7); }

bool ask_yes_no(std::string_view text) {
  const Rect r = question_text_rect(text);
  const Rect box = grown(r, 7);
  const MenuDescriptor m = yes_no_menu();
  m.set_box(box);
  // Items are placed relative to the box. For a box 160 wide and 60 high, half is 80: the first
  // item spans x 50..78 and the second x 86..110, both on rows 44..54.
  const int32_t half = (box.x1 - box.x0) / 2;
  const int32_t height = box.y1 - box.y0;
  auto rect = [](int32_t x0, int32_t y0, int32_t x1, int32_t y1) {
    return Rect{static_cast<int16_t>(x0), static_cast<int16_t>(y0), static_cast<int16_t>(x1),
                static_cast<int16_t>(y1)};
  };
  // These rects are written into the image, so the yes/no menu keeps this layout until the next
  // call.
  MenuItem(kYesNoFirstItem).set_rect(rect(half - 30, height - 16, half - 2, height - 6));
  MenuItem(kYesNoSecondItem).set_rect(rect(half + 6, height - 16, half + 30, height - 6));

  save_screen_rect(box);
  draw_menu(kYesNoMenu, 2);
  text_colour = 15;
  draw_text_middle(text, (r.x0 + r.x1) / 2, r.y0);
  const uint32_t choice = run_menu(kYesNoMenu);
  restore_screen_rect(box);
  // True only for item 0. A cancel (255) or the second item gives false.
  return choice == 0;
}
