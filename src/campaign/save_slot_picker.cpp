#include "campaign/save_slot_picker.h"

#include <cstring>

#include "campaign/game_menu_data.h"
#include "engine/display.h"
#include "engine/ds_image.h"
#include "engine/menus.h"
#include "engine/save_slots.h"
#include "engine/saved_games.h"
#include "engine/text.h"

namespace {

constexpr int kDescriptionX = 65;
int description_row(int slot) { return 10 * slot + 63; }

}  // namespace

uint16_t save_slot_description(int slot) {
  return static_cast<uint16_t>(kSaveSlotDescriptions + kSaveSlotDescriptionSize * slot);
}

void refresh_save_slot_descriptions() {
  uint8_t tag[kSaveTagSize];
  ds_read(kSaveTag, tag, kSaveTagSize);
  for (int n = 0; n < kSaveSlotCount; ++n) {
    uint16_t entry = save_slot_description(n);
    for (uint16_t i = 0; i < kSaveSlotDescriptionSize; ++i) ds_set_u8(static_cast<uint16_t>(entry + i), 0);
    uint8_t header[kSaveHeaderSize];
    // Byte 48 of the entry stays 0, so a full-length description still ends.
    if (read_save_header(n, header) && std::memcmp(header, tag, kSaveTagSize) == 0)
      ds_write(entry, header + kSaveTagSize, kSaveDescriptionSize);
  }
}

uint8_t choose_save_slot(uint16_t title) {
  refresh_save_slot_descriptions();
  std::memcpy(back_buffer, vga_screen, kPageSize);
  draw_target = back_buffer;
  // The title pointer keeps its high byte: the title is a text of page 0x5B.
  ds_set_u8(kSaveSlotMenuTitle, static_cast<uint8_t>(title));
  ds_set_u8(static_cast<uint16_t>(kSaveSlotMenuTitle + 1), 0x5B);
  draw_menu(kSaveSlotMenu, 2);
  text_colour = 0;
  for (int n = 0; n < kSaveSlotCount; ++n)
    draw_text(ds_text(save_slot_description(n)), kDescriptionX, description_row(n));
  draw_target = vga_screen;
  std::memcpy(vga_screen, back_buffer, kPageSize);
  uint32_t choice = run_menu(kSaveSlotMenu);
  // The menu's item count is game data; only the nine slots name a file.
  return is_save_slot(static_cast<int>(choice)) ? static_cast<uint8_t>(choice) : 255;
}
