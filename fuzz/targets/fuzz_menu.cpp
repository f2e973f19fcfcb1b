#include <cstring>

#include "engine/display.h"
#include "engine/ds_image.h"
#include "engine/fonts.h"
#include "engine/menus.h"
#include "fuzz_demo_image.h"
#include "fuzz_input.h"
#include "fuzz_targets.h"

int fuzz_menu(const uint8_t* data, size_t size) {
  FuzzInput in(data, size);
  // Patches of earlier inputs would pile up: texts would lose their ends and
  // grow until every input ran for seconds.
  load_demo_image();
  // A descriptor and its items anywhere in the image, then points to hit.
  uint16_t menu = in.u16();
  uint16_t at = in.u16();
  Bytes records = in.piece();
  ds_write(at, records.data(), records.size());
  int style = in.u8();
  select_font(kDefaultFont);
  reset_display_state();
  draw_menu(menu, style);
  draw_menu_frames(menu);
  draw_menu_title(menu);
  clear_menu_strip(menu);
  for (int i = 0; i < 8 && in.remaining() >= 4; ++i) {
    int32_t x = in.i16(), y = in.i16();
    uint32_t hit = menu_hit_test(menu, x, y);
    draw_menu_item(menu, static_cast<int32_t>(hit), true);
  }
  return 0;
}
