/*
 * Edits a save description in place in the image's save_name_edit buffer, keeping it
 * NUL-terminated after every keystroke. Each key erases the cursor, changes the buffer, then
 * redraws the text and the cursor. Escape or a quit returns false but leaves the edited bytes
 * behind; Enter keeps them, and an empty line becomes the default text.
 */
#include "campaign/save_description_editor.h"

#include <algorithm>
#include <string>

#include "campaign/game_menu_data.h"
#include "campaign/save_slot_picker.h"
#include "engine/boxes.h"
#include "engine/display.h"
#include "engine/ds_image.h"
#include "engine/fonts.h"
#include "engine/input.h"
#include "engine/text.h"

namespace {

constexpr int kTextX = 65;
constexpr int kTitleY = 46;
constexpr int kCursorLimitX = 277;
constexpr uint16_t kTitleEraseColour = 0x10C;
constexpr int32_t kEscape = 27, kEnter = 13, kBackspace = 8;

size_t edit_length() {
  size_t n = 0;
  while (n < kMaxDescriptionLength && ds_u8(static_cast<uint16_t>(kSaveNameEdit + n)) != 0) ++n;
  return n;
}

std::string_view edit_text() { return ds_text(kSaveNameEdit).substr(0, edit_length()); }

void set_edit_byte(size_t i, uint8_t v) { ds_set_u8(static_cast<uint16_t>(kSaveNameEdit + i), v); }

// Copies at most `limit` characters of a text into save_name_edit.
void copy_into_edit(std::string_view text, size_t limit) {
  size_t n = std::min(text.size(), limit);
  for (size_t i = 0; i < n; ++i) set_edit_byte(i, static_cast<uint8_t>(text[i]));
  set_edit_byte(n, 0);
}

struct EditLine {
  int y;       // the slot's row
  int w;       // cursor width
  int h;       // cursor height
  // The cursor sits just past the drawn text, so it moves with every change to the buffer.
  int cursor_x() const { return kTextX + static_cast<int>(text_width(edit_text())); }
  void draw_cursor(uint8_t colour) const {
    int x = cursor_x();
    fill_clipped(colour, x, y, x + w, y + h);
  }
};

}  // namespace

bool edit_save_description(int slot) {
  for (size_t i = 0; i < kMaxDescriptionLength; ++i) set_edit_byte(i, 0);
  copy_into_edit(ds_text(save_slot_description(slot)), kMaxDescriptionLength - 1);

  text_colour = kTitleEraseColour;
  // Overdraws the slot menu's title in kTitleEraseColour at the place the prompt then takes.
  draw_text_middle(ds_text(kSaveSlotTitle), 160, kTitleY);
  text_colour = 15;
  draw_text_middle(ds_text(kSaveNamePrompt), 160, kTitleY);

  FontDescriptor font = current_font();
  // The cursor is as wide as an M, less the letter spacing.
  EditLine line{10 * slot + 63, static_cast<int>(text_width("M")) - font.spacing(),
                active_font.height + active_font.line_gap - font.line_gap()};
  text_colour = 0;
  draw_text(edit_text(), kTextX, line.y);
  line.draw_cursor(15);

  for (;;) {
    uint32_t buttons = 0;
    int32_t key = present_with_cursor(&buttons);
    // Polls until a key or button arrives; a button alone only redraws.
    if (key == 0 && buttons == 0) continue;
    if (quit_requested || key == kEscape) return false;
    if (key == kEnter) break;
    line.draw_cursor(kPanelFill);
    size_t length = edit_length();
    if (key == kBackspace) {
      // The old right edge lets one fill clear both the removed character and the cursor; on an
      // empty line it clears just the cursor.
      int old_right = line.cursor_x() + line.w;
      if (length > 0) --length;
      set_edit_byte(length, 0);
      fill_clipped(kPanelFill, line.cursor_x(), line.y, old_right, line.y + line.h);
    } else if (key >= 32 && key <= 127 && length < kMaxDescriptionLength &&
               line.cursor_x() < kCursorLimitX - line.w) {
      set_edit_byte(length, static_cast<uint8_t>(key));
      set_edit_byte(length + 1, 0);
    }
    text_colour = 0;
    draw_text(edit_text(), kTextX, line.y);
    line.draw_cursor(15);
  }
  if (edit_length() == 0) copy_into_edit(ds_text(kDefaultDescription), kMaxDescriptionLength);
  return true;
}
