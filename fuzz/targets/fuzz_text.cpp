/*
 * Installs a font record from the input as the default font, with its tables written at an
 * input-chosen image offset. It then draws, centres, measures and boxes the rest of the input as
 * text at input-chosen positions.
 */
#include <cstring>

#include "engine/display.h"
#include "engine/ds_image.h"
#include "engine/fonts.h"
#include "engine/text.h"
#include "fuzz_input.h"
#include "fuzz_targets.h"

int fuzz_text(const uint8_t* data, size_t size) {
  FuzzInput in(data, size);
  // The font record, its tables anywhere in the image, then the text.
  Bytes record = in.take(kFontRecordSize);
  ds_write(kDefaultFont, record.data(), record.size());
  uint16_t tables_at = in.u16();
  Bytes tables = in.piece();
  ds_write(tables_at, tables.data(), tables.size());
  int x = in.i16() % 400, y = in.i16() % 300;
  text_colour = in.u16();
  top_panel_clip = in.u8() & 1;
  Bytes text = in.rest();
  std::string_view s(reinterpret_cast<const char*>(text.data()), text.size());
  select_font(kDefaultFont);
  draw_target = back_buffer;
  draw_text(s, x, y);
  draw_text_middle(s, x, y);
  text_width(s);
  // y % 8 keeps the box's top within -7..7.
  text_box_rect(s, x, y % 8, 160, 100);
  reset_display_state();
  return 0;
}
