// The sinking sequence of the flagships sunk in the duel.
#include <algorithm>
#include <string>

#include "battles/naval_drawing.h"
#include "battles/naval_duel.h"
#include "battles/naval_state.h"
#include "engine/archive.h"
#include "engine/boxes.h"
#include "engine/clock.h"
#include "engine/display.h"
#include "engine/input.h"
#include "engine/message_box.h"
#include "engine/random.h"

namespace {

constexpr uint32_t kSinkingPassTicks = 14;

// Edges are inclusive, so rectangles that only touch count as overlapping. For example, a.x1 = 10
// and b.x0 = 10 gives 10 >= 10.
bool rects_overlap(const Rect& a, const Rect& b) {
  return std::min(a.y1, b.y1) >= std::max(a.y0, b.y0) && std::min(a.x1, b.x1) >= std::max(a.x0, b.x0);
}

// The sinking rectangle of a ship: its type's offsets from its position, the
// bottom kept on the sea.
Rect sinking_rect(NavalShip ship) {
  // kSinkingRects holds four i16 offsets per type (x0, y0, x1, y1). For type 2, base = 8, which
  // reads entries 8 to 11.
  int base = 4 * ship.type();
  auto at = [&](int k, int v) { return static_cast<int16_t>(table_i16(kSinkingRects, base + k) + v); };
  Rect r{at(0, ship.x()), at(1, ship.y()), at(2, ship.x()), at(3, ship.y())};
  r.y1 = std::min<int16_t>(r.y1, kSeaBottom);
  return r;
}

// Presents frames until 14 ticks have passed since stamp, then restamps from the current tick, so
// a late pass does not shorten the next one. A quit request ends the wait at once.
void wait_pass(uint32_t& stamp) {
  while (!quit_requested && current_tick() - stamp < kSinkingPassTicks) present_frame();
  stamp = current_tick();
}

void show_screen() { std::copy(back_buffer, back_buffer + kPageSize, vga_screen); }

// The survivor backs away from the sinking ship while the sunk one turns to
// lie across the sea.
void drift_apart(NavalShip sunk) {
  NavalShip survivor = sunk.other();
  sunk.set_oar_frame(3);
  survivor.set_oar_frame(6);
  Rect r = sinking_rect(sunk);
  int cloud_x = sunk.x(), cloud_y = sunk.y();
  // When the ships overlap, the boarding cloud sits halfway between them; otherwise it sits on the
  // sunk ship.
  if (rects_overlap(r, ship_bounds(survivor.index()))) {
    cloud_x = (sunk.x() + survivor.x()) / 2;
    cloud_y = (sunk.y() + survivor.y()) / 2;
  }
  // The sunk ship turns one step per pass until heading 4. From 8 it goes 7, 6, 5, 4. From 12 it
  // goes 13, 14, 15, 0, then up to 4.
  int turn = (sunk.heading() >= 5 && sunk.heading() <= 11) ? -1 : 1;
  uint32_t stamp = current_tick();
  while (!quit_requested) {
    int h = survivor.heading() & 15;
    int dx = table_i8(kBackAwayDx, h), dy = table_i8(kBackAwayDy, h);
    // A survivor that cannot move away counts as clear, or the drift never ends.
    bool overlapping = (dx != 0 || dy != 0) && rects_overlap(r, ship_bounds(survivor.index()));
    // The drift ends only when the survivor is clear and the sunk ship lies at heading 4, or when
    // a quit is requested.
    if (!overlapping && sunk.heading() == 4) break;
    wait_pass(stamp);
    clear_sea();
    if (overlapping) {
      survivor.set_x(static_cast<int16_t>(survivor.x() + dx));
      survivor.set_y(static_cast<int16_t>(survivor.y() + dy));
      // Starting from 6, the oar frames run 3, 2, 1, 0, 6 and repeat: 5 is skipped and -1 wraps to
      // 6.
      int oar = survivor.oar_frame() - 1;
      survivor.set_oar_frame(static_cast<int8_t>(oar < 0 ? 6 : (oar == 5 ? 3 : oar)));
    }
    if (sunk.heading() != 4) sunk.set_heading(static_cast<uint8_t>((sunk.heading() + turn) & 15));
    draw_ship(kPlayerShip);
    draw_ship(kComputerShip);
    draw_sprite(naval_boarding, random_below(3), cloud_x, cloud_y);
    show_screen();
  }
  survivor.set_oar_frame(6);
  draw_ship(survivor.index());
  show_screen();
}

std::string sinking_set_name(NavalShip ship) {
  // Takes at most seven characters of the text whose offset is stored at kSinkingSetName, then
  // replaces the first character with the type's letter from kSinkingLetters.
  std::string name(ds_text(ds_u16(kSinkingSetName)).substr(0, 7));
  if (!name.empty()) name[0] = static_cast<char>(table_u8(kSinkingLetters, ship.type()));
  return name;
}

// Closes the archive and shows the message straight on the screen.
void fail_with(Archive& archive, uint16_t text) {
  close_archive(archive);
  draw_target = vga_screen;
  show_message_box(ds_text(text));
}

bool load_sinking_sets(bool player_sunk, bool computer_sunk) {
  Archive archive;
  if (!open_archive(archive, "MNAVAL")) return false;
  // The shared flag is reset before each load, so it never carries over from an earlier sequence.
  naval_sinking_shared = false;
  if (player_sunk && !load_sprite_bank(naval_sinking_sets[kPlayerShip], archive, sinking_set_name(player_ship()))) {
    fail_with(archive, kPlayerSinkingFailed);
    return false;
  }
  if (computer_sunk) {
    // When both ships are sunk and share a type, the computer reuses the player's set loaded
    // above, because naval_sinking returns the player's entry when shared.
    if (player_sunk && player_ship().type() == computer_ship().type()) {
      naval_sinking_shared = true;
    } else if (!load_sprite_bank(naval_sinking_sets[kComputerShip], archive, sinking_set_name(computer_ship()))) {
      fail_with(archive, kComputerSinkingFailed);
      // If the computer's set fails, the player's set is freed too, so no sinking set stays
      // loaded.
      free_sprite_bank(naval_sinking_sets[kPlayerShip]);
      return false;
    }
  }
  // The result is ignored; the sequence runs even without the survivors set.
  load_sprite_bank(naval_survivors, archive, ds_text(kSurvivorsName));
  close_archive(archive);
  return true;
}

void free_sinking_sets() {
  free_sprite_bank(naval_sinking_sets[0]);
  free_sprite_bank(naval_sinking_sets[1]);
  free_sprite_bank(naval_survivors);
  naval_sinking_shared = false;
}

}  // namespace

void run_sinking_sequence(uint32_t flagship_result) {
  bool player_sunk = flagship_result & 1, computer_sunk = flagship_result & 2;
  // The sequence composes in back_buffer, also after a boarding left the
  // screen as the target.
  draw_target = back_buffer;
  // The drift runs for any result except 3. The ship passed in is the player's when bit 1 is set,
  // else the computer's. The drift draws with the hull sets, so it must come before they are
  // freed.
  if (flagship_result != 3 && !quit_requested) drift_apart(player_sunk ? player_ship() : computer_ship());
  free_naval_resources();
  if (!load_sinking_sets(player_sunk, computer_sunk)) return;

  struct Part {
    NavalShip ship;
    int index;  // of the survivors sprite
    bool sunk;
    bool finished = false;
    Rect rect{};
  };
  Part parts[2] = {{player_ship(), 0, player_sunk}, {computer_ship(), 1, computer_sunk}};
  for (Part& part : parts) {
    if (!part.sunk) continue;
    part.rect = sinking_rect(part.ship);
    auto i = static_cast<uint16_t>(part.index);
    ds_set_i16(static_cast<uint16_t>(kSurvivorX + 2 * i), part.rect.x0);
    ds_set_i16(static_cast<uint16_t>(kSurvivorY + 2 * i),
               static_cast<int16_t>(part.rect.y1 >= 181 ? part.rect.y0 - 2 : part.rect.y1 + 4));
    ds_set_u8(static_cast<uint16_t>(kSurvivorFrame + i), static_cast<uint8_t>(part.index));
    draw_sprite(naval_sinking(part.ship.index()), 0, part.ship.x(), part.ship.y());
  }
  uint32_t stamp = current_tick();
  // n counts passes. A sunk ship finishes once n reaches its type's count in kSinkingFrames, and
  // the loop ends when no sunk ship is still running.
  for (int n = 0; !quit_requested; ++n) {
    bool running = false;
    for (Part& part : parts) running |= part.sunk && !part.finished;
    if (!running) break;
    wait_pass(stamp);
    for (Part& part : parts) {
      if (!part.sunk || part.finished) continue;
      auto i = static_cast<uint16_t>(part.index);
      int sx = ds_i16(static_cast<uint16_t>(kSurvivorX + 2 * i)), sy = ds_i16(static_cast<uint16_t>(kSurvivorY + 2 * i));
      // The survivor sprite animates only while its position lies outside the sinking rectangle.
      if (sx < part.rect.x0 || sx > part.rect.x1 || sy < part.rect.y0 || sy > part.rect.y1)
        animate_result_sprite(part.index);
      if (n < table_i16(kSinkingFrames, part.ship.type())) {
        // Filling the rectangle with sea colour erases the previous frame before the next one is
        // drawn.
        fill_clipped(kSeaColour, part.rect.x0, part.rect.y0, part.rect.x1, part.rect.y1);
        draw_sprite(naval_sinking(part.ship.index()), n, part.ship.x(), part.ship.y());
      } else {
        part.finished = true;
      }
    }
    show_screen();
  }
  free_sinking_sets();
}
