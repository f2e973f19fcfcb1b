/*
 * Panel saves the screen under a box when it is constructed, optionally drawing a raised box over
 * it, and close() puts the saved pixels back. show_table_panel builds a centred panel sized from
 * the row count and the current font. It titles the panel, draws the headings, calls draw_row once
 * per row, then waits for input and restores the screen.
 */
#include "engine/panel.h"

#include "engine/boxes.h"
#include "engine/ds_image.h"
#include "engine/fonts.h"
#include "engine/input.h"
#include "engine/message_box.h"
#include "engine/message_text.h"
#include "engine/text.h"

Panel::Panel(const Rect& box) : Panel(box, true) {}

Panel::Panel(const Rect& box, bool draw) : box_(box) {
  save_screen_rect(box_);
  if (draw) draw_bevel_box(kPanelFill, box_, 1);
}

// Saves what lies under the box without drawing, so the caller paints the area itself.
Panel Panel::cover(const Rect& box) { return Panel(box, false); }

void Panel::title(std::string_view text, int y) const {
  text_colour = 15;
  draw_text_middle(text, 160, y);
  // Leaves text_colour at 0 for the body text that follows.
  text_colour = 0;
}

void Panel::wait() const { wait_for_key_or_button(); }

void Panel::close() const { restore_screen_rect(box_); }

void Panel::wait_and_close() const {
  wait();
  close();
}

std::string title_with_prompt(uint16_t title_text, size_t limit) {
  MessageText title(limit);
  title.add(ds_text(title_text)).add(ds_string_at(kPromptTextPtr));
  return title.str();
}

void show_table_panel(const TablePanel& form, int rows, const std::function<void(int row, int y)>& draw_row) {
  const int h = current_font().height();
  const int gap = current_font().line_gap();
  // The height is kept in 8 bits, as the screens' layout has it.
  const uint8_t height = static_cast<uint8_t>((rows + 3) * h + gap + 12);
  const int top = (200 - height) / 2;
  Panel panel({2, static_cast<int16_t>(top), 317, static_cast<int16_t>(top + height)});
  panel.title(title_with_prompt(form.title_text, form.title_limit), top + 5);
  draw_text(ds_text(form.headings_text), form.headings_x, top + 2 * h + 6);
  // y advances by h before each row, so row 0 is drawn at top+3h+gap+5.
  int y = top + 2 * h + gap + 5;
  for (int row = 0; row < rows; ++row) {
    y += h;
    draw_row(row, y);
  }
  panel.wait_and_close();
}
