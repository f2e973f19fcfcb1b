/*
 * Draws the games' still pictures by composing them in back_buffer and copying the whole page to
 * vga_screen. It also decodes the arena's lower picture into arena_page and the strip kept from
 * it. Its caller checks arena_strip_rows from load_arena_page to tell whether the page loaded. The
 * selection screen ends with draw_target on vga_screen, so slots drawn after it go straight onto
 * the screen.
 */
#include "arena/gladiator_screens.h"

#include <algorithm>
#include <cstring>
#include <string>

#include "arena/arena_drawing.h"
#include "arena/arena_state.h"
#include "arena/gladiator_data.h"
#include "engine/boxes.h"
#include "engine/colour_remap.h"
#include "engine/display.h"
#include "engine/sprites.h"
#include "engine/text.h"
#include "world/campaign_state.h"

namespace {

constexpr size_t kNameLimit = 47;
constexpr uint8_t kSelectionFill = 1;

void show_back_buffer() {
  draw_target = vga_screen;
  std::memcpy(vga_screen, back_buffer, kPageSize);
}

}  // namespace

void load_arena_page(const Archive& archive) {
  // Cleared first so that any failed load leaves 0.
  arena_strip_rows = 0;
  SpriteImage picture;
  if (!load_sprite(picture, archive, kArenaBottomMember)) return;
  const SpriteFrame& f = picture.frame;
  const int rows = std::min<int>(f.height, kScreenHeight);
  // Never more columns than a row of the picture holds.
  const int columns = std::min({static_cast<int>(f.width), 2 * f.stride, kScreenWidth});
  for (int y = 0; y < rows; ++y) {
    size_t start = static_cast<size_t>(y) * f.stride;
    for (int x = 0; x < columns; ++x) {
      size_t at = start + static_cast<size_t>(x / 2);
      if (!f.pixels || at >= f.pixel_bytes) break;
      uint8_t b = f.pixels[at];
      // The high nibble is the left pixel: x = 5 reads the low nibble of byte 2 in its row.
      uint8_t c = (x & 1) ? (b & 0x0F) : (b >> 4);
      arena_page[y * kScreenWidth + x] = colour_remap(f.colour_set, c);
    }
  }
  arena_strip_rows = std::min(rows, kArenaStripMaxRows);
  std::memcpy(arena_strip, arena_page, static_cast<size_t>(arena_strip_rows) * kScreenWidth);
}

void show_entry_picture(const Archive& archive) {
  SpriteImage picture;
  if (!load_sprite(picture, archive, ds_text(kEntryPictureName))) return;
  draw_target = back_buffer;
  clear_back_buffer(0);
  draw_frame(picture.frame, 0, 0);
  show_back_buffer();
}

void draw_gladiator_selection_screen() {
  draw_target = back_buffer;
  clear_back_buffer(kSelectionFill);
  uint16_t colour = 0;
  for (int k = 0; k < kSelectionLineCount; ++k) {
    SelectionLine line(k);
    colour = line.colour();
    const int row = line.row() & 0xFF;  // the low bytes hold the values
    if (row_in_clip(row) && row < kScreenHeight)
      std::memset(back_buffer + row * kScreenWidth, static_cast<uint8_t>(colour), kScreenWidth);
  }
  // The colour of the last line stays the drawing colour, or 0 when there are no lines.
  draw_colour = colour;
  for (int k = 0; k < kSelectionSpriteCount; ++k) {
    SelectionSprite placed(k);
    draw_sprite_at(gladiator_sprites, placed.frame(), placed.x(), placed.y());
  }
  show_back_buffer();
}

std::string_view gladiator_title(int record) {
  // The string is static, so the returned view holds only until the next call.
  static std::string title;
  GladiatorRecord g = gladiator(record);
  title.assign(ds_text(g.name()).substr(0, kNameLimit));
  // Berserkers and first-generation gladiators show the bare name.
  if (g.style() != kBerserkerStyle && g.generation() != 1) title += roman_numeral(g.generation());
  return title;
}

// Slot 4 lies in column 1 of the bottom row. Its name is centred at 162, the big portrait goes at
// x 152, and the small one at 172 (187 for a berserker), using frame type + 2.
void draw_gladiator_slot(int slot, int record, Pose pose) {
  const int column = slot % 3;
  const int top = slot < 3 ? 0 : 100;
  const int middle = 106 * column + 56;
  GladiatorRecord g = gladiator(record);
  draw_text_middle(gladiator_title(record), middle, top + 7);
  if (g.wins() != 0) {
    draw_text_middle(ds_text(kWinsLabel), middle, top + 17);
    draw_text_middle(roman_numeral(g.wins()), middle, top + 27);
  }
  int x = 106 * column + 46;
  int frame = g.type();
  if (pose == Pose::kSmall) {
    x = 106 * column + (g.style() == kBerserkerStyle ? 81 : 66);
    frame += 2;
  }
  draw_sprite_at(gladiator_portraits, frame, x, top + 87);
}
