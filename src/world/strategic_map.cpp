/*
 * Composes the strategic map in back_buffer and then copies it to vga_screen. The layers are the
 * decoded map picture, kept in map_picture after its first load; each Roman province flood-filled
 * from its seed point; the two buttons; and the unit icons on top. The fill uses static mark and
 * queue arrays of one entry per pixel and paints only back_buffer's copy, never map_picture.
 * map_position_at answers hit tests from run-length rows in the image, not from the drawn picture.
 */
#include "world/strategic_map.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>

#include "world/campaign_state.h"
#include "engine/archive.h"
#include "engine/boxes.h"
#include "engine/colour_remap.h"
#include "engine/ds_image.h"
#include "engine/menus.h"
#include "engine/message_box.h"
#include "engine/sprites.h"
#include "engine/text.h"
#include "music/music.h"

uint8_t map_picture[kPageSize];
uint8_t map_loaded = 0;

void reset_map_state() {
  std::memset(map_picture, 0, sizeof map_picture);
  map_loaded = 0;
}

namespace {

constexpr int kMapSong = 1;
// A row's walk reads at most this many runs: a sound row reaches the right
// edge long before, and a damaged one (runs of length 0, or never reaching
// the edge) must not keep the walk going.
constexpr int kMaxRunsPerRow = 1024;

// The fill walks each pixel at most once and queues each at most once, so a
// queue of one entry per pixel can never overrun, whatever the picture holds.
constexpr uint8_t kWalked = 1, kQueued = 2;
// Pixel indexes reach 320 * 200 - 1 = 63999, so each fits a 16-bit queue entry.
uint8_t fill_marks[kPageSize];
uint16_t fill_queue[kPageSize];

// Pixels come two to a byte, with the even x in the high nibble. For example, x 5 of row y reads
// the low nibble of byte y * stride + 2, and each nibble is remapped through the frame's colour
// set.
void decode_map_picture(const SpriteFrame& f) {
  int rows = std::min<int>(f.height, kScreenHeight);
  int columns = std::min<int>(f.width, kScreenWidth);
  for (int y = 0; y < rows; ++y)
    for (int x = 0; x < columns; ++x) {
      size_t at = static_cast<size_t>(y) * f.stride + static_cast<size_t>(x / 2);
      if (!f.pixels || at >= f.pixel_bytes) break;  // a short member keeps the former pixels
      uint8_t b = f.pixels[at];
      uint8_t nibble = (x & 1) ? (b & 0x0F) : (b >> 4);
      map_picture[y * kScreenWidth + x] = colour_remap(f.colour_set, nibble);
    }
}

// Any failure leaves map_loaded at 0, so the next draw tries again; until then the map shows
// whatever map_picture holds.
void load_map_picture() {
  Archive archive;
  if (!open_archive(archive, "MMAP")) {
    map_loaded = 0;
    return;
  }
  SpriteImage picture;
  if (load_sprite(picture, archive, "map.vtp")) {
    decode_map_picture(picture.frame);
    map_loaded = 1;
  } else {
    map_loaded = 0;
  }
  close_archive(archive);
}

void fill_roman_provinces() {
  for (int p = 0; p < kProvinceCount; ++p) {
    if (!Province(p).is_roman()) continue;
    draw_colour = kRomanColour;
    uint16_t x = ds_u16(static_cast<uint16_t>(kProvinceFillSeeds + 4 * p));
    uint16_t y = ds_u16(static_cast<uint16_t>(kProvinceFillSeeds + 4 * p + 2));
    // Seeds off the screen are skipped, and so is a seed already in the Roman colour, which an
    // earlier fill of the same area has painted.
    if (x > 319 || y > 199 || back_buffer[y * kScreenWidth + x] == kRomanColour) continue;
    fill_province_area(x, y);
  }
}

void draw_buttons() {
  Rect year = ds_rect(kMenuButton);
  draw_bevel_box(kPanelFill, year.x0, year.y0, year.x1, year.y1, 1);
  text_colour = 15;
  draw_text_middle(year_text(turn()), (year.x0 + year.x1) / 2, year.y0 + 4);

  Rect end = ds_rect(kEndTurnButton);
  draw_bevel_box(kPanelFill, end.x0, end.y0, end.x1, end.y1, 1);
  text_colour = 15;
  draw_text(ds_text(kEndTurnLabel), end.x0 + 5, end.y0 + 4);
}

void draw_icons() {
  for (int f = 0; f < kPlayerFleetCount; ++f)
    if (!Fleet(f).is_free()) draw_map_icon(kIconPlayerFleet, Fleet(f).position());
  for (int f = kPlayerFleetCount; f < 6; ++f)
    if (!Fleet(f).is_free()) draw_map_icon(kIconEnemyFleet, Fleet(f).position());
  for (int k = 0; k < kLegionCount; ++k) {
    Army a(k);
    // A legion at a sea position gets the at-sea icon, while a horde at sea is drawn with the
    // enemy fleet icon.
    if (!a.is_free()) draw_map_icon(a.position() < kFirstSeaPosition ? kIconLegion : kIconLegionAtSea, a.position());
  }
  for (int h = 0; h < 11; ++h) {
    Horde r(h);
    if (!r.is_empty()) draw_map_icon(r.position() < kFirstSeaPosition ? kIconHorde : kIconEnemyFleet, r.position());
  }
}

}  // namespace

std::string year_text(uint16_t turn_value) {
  // Years count from turn 275: turn 0 gives 275 BC, turn 275 gives 0 AD and turn 300 gives 25 AD.
  int distance = std::abs(static_cast<int>(turn_value) - kFirstTurnAD);
  return std::to_string(distance) + (turn_value < kFirstTurnAD ? " BC" : " AD");
}

void fill_province_area(int sx, int sy) {
  if (sx < 0 || sy < 0 || sx >= kScreenWidth || sy >= kScreenHeight) return;
  const uint8_t c = back_buffer[sy * kScreenWidth + sx];
  std::memset(fill_marks, 0, sizeof fill_marks);
  auto open = [c](int x, int y) {
    int i = y * kScreenWidth + x;
    return back_buffer[i] == c && !(fill_marks[i] & kWalked);
  };
  size_t head = 0, tail = 0;
  auto push = [&tail](int x, int y) {
    int i = y * kScreenWidth + x;
    if (fill_marks[i] & kQueued) return;
    fill_marks[i] |= kQueued;
    fill_queue[tail++] = static_cast<uint16_t>(i);
  };
  // One point for each stretch of open pixels next to the run.
  auto look = [&](int x, int y, bool& flag) {
    if (!open(x, y)) {
      flag = true;
    } else if (flag) {
      push(x, y);
      flag = false;
    }
  };
  push(sx, sy);
  while (head != tail) {
    int x = fill_queue[head] % kScreenWidth, y = fill_queue[head] / kScreenWidth;
    ++head;
    // Points in column 319 or row 199, which the looks below can queue, are dropped here, so the
    // fill stays within columns 0..318 and rows 0..198.
    if (x >= 319 || y >= 199) continue;
    int k = x;
    while (k >= 0 && open(k, y)) --k;
    // Both flags start armed, so the first open pixel beside the run is queued as well.
    bool above = true, below = true;
    for (int cx = k + 1; cx <= 318 && open(cx, y); ++cx) {
      int i = y * kScreenWidth + cx;
      fill_marks[i] |= kWalked;
      // Pixels outside the clip rows are marked and walked but keep their colour, so the fill
      // still passes through them to the rows beyond.
      if (row_in_clip(y)) back_buffer[i] = kRomanColour;
      if (y == 0) above = true;
      else look(cx, y - 1, above);
      look(cx, y + 1, below);
    }
  }
}

void draw_map_icon(unsigned frame, int position) {
  if (frame >= init_sprites.frame_count()) return;
  const SpriteFrame& f = init_sprites.frames[frame];
  if (!f.pixels || f.height == 0) return;
  uint16_t at = static_cast<uint16_t>(kMapAnchors + 4 * position);
  draw_frame(f, ds_i16(at), ds_i16(static_cast<uint16_t>(at + 2)));
}

uint8_t map_position_at(int32_t x, uint32_t y) {
  if (y >= kMapRowCount) return kMapNothing;
  uint16_t run = ds_u16(static_cast<uint16_t>(kMapRows + 2 * y));
  int32_t sum = 0;
  for (int i = 0; i < kMaxRunsPerRow; ++i, run = static_cast<uint16_t>(run + 2)) {
    sum += ds_u8(static_cast<uint16_t>(run + 1));
    // Run lengths add up from the row's left edge. With runs of 100 and 219 pixels, x 150 passes
    // the first run (sum 100) and stops in the second at sum 319. A sum reaching 319 ends the walk
    // there, so any x past it takes that run's value.
    if (x >= sum && sum < 319) continue;
    uint8_t value = ds_u8(run);
    if (value == kMapNotice) {
      show_message_box(ds_string_at(kMapNoticePtr));
      return kMapNothing;
    }
    // Only positions and "nothing" reach the callers.
    return is_map_position(value) ? value : kMapNothing;
  }
  return kMapNothing;
}

void draw_strategic_map() {
  if (map_loaded != 1) load_map_picture();
  draw_target = back_buffer;
  // A fresh copy on each draw drops the previous fill and icons, and map_picture itself stays
  // unpainted.
  std::memcpy(back_buffer, map_picture, kPageSize);
  fill_roman_provinces();
  draw_buttons();
  draw_icons();
  draw_target = vga_screen;
  std::memcpy(vga_screen, back_buffer, kPageSize);
  play_music(kMapSong);
}
