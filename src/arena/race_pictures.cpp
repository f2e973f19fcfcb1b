/*
 * Loads the race's strip, backdrop and parade sprite bank from an archive and plays the chariot
 * parade over them. decode_strip turns the strip picture into screen rows once, at load time.
 * show_race_backdrop and draw_race_banner then paste those rows onto back_buffer at row 130 for
 * every frame. run_chariot_parade does nothing until load_race_pictures has set
 * race_pictures_loaded. It first slides a column of chariots leftwards, then animates the last one
 * in place through its stages. show_parade_step paces each frame and reports a key, a button or
 * quit.
 */
#include "arena/race_pictures.h"

#include <algorithm>
#include <cstring>
#include <vector>

#include "arena/chariot_race_state.h"
#include "engine/boxes.h"
#include "engine/clock.h"
#include "engine/colour_remap.h"
#include "engine/display.h"
#include "engine/input.h"
#include "engine/random.h"
#include "music/music.h"

SpriteImage race_backdrop;
SpriteBank parade_sprites;
uint8_t race_pictures_loaded = 0;
// Rows kept from the strip, at most kMaxStripRows; zero until a strip is decoded.
int race_strip_rows = 0;
// Banner frame drawn next; draw_race_banner cycles it through 0 to 4.
uint16_t banner_frame = 0;
ParadeRecord parade_record;

namespace {

// Base address of one threshold byte per parade stage, read with ds_u8 during the parade's second
// phase.
constexpr uint16_t kParadeStageSteps = 0x8412;
constexpr int kStripRow = 130;
constexpr int kMaxStripRows = 70;
// show_parade_step waits while elapsed ticks are at most 6, so each step lasts at least 7 ticks.
constexpr int kStepTicks = 6;
// The column slides until the last runner's x drops below 57; the finale then nudges it back and
// forth around 57.
constexpr int kParadeStop = 57;

// Decoded strip rows, kScreenWidth bytes each, starting at the strip's hot spot row.
std::vector<uint8_t> race_strip;

// The strip is decoded without transparency: every pixel of the picture counts.
void decode_strip(const SpriteFrame& f) {
  // Pixels the frame does not cover, or whose bytes fall outside pixel_bytes, stay 0.
  std::vector<uint8_t> page(kPageSize, 0);
  const int rows = std::min<int>(f.height, kScreenHeight);
  const int cols = std::min<int>(f.width, kScreenWidth);
  for (int y = 0; y < rows; ++y)
    for (int x = 0; x < cols; ++x) {
      // Two pixels per byte, left one in the high nibble: x = 5 reads byte y*stride+2 and takes
      // its low nibble.
      const size_t at = static_cast<size_t>(y) * f.stride + x / 2;
      if (f.pixels == nullptr || at >= f.pixel_bytes) continue;
      const uint8_t byte = f.pixels[at];
      const unsigned c = (x & 1) ? (byte & 15) : (byte >> 4);
      page[static_cast<size_t>(y) * kScreenWidth + x] = colour_remap(f.colour_set, c);
    }
  // Keeps up to 70 rows starting at hot_y, with a negative hot_y read as row 0.
  int n = std::min<int>(f.height, kMaxStripRows);
  const int d = std::max<int>(f.hot_y, 0);
  // A hot spot below the page leaves no rows rather than a negative count.
  if (d + n > kScreenHeight) n = std::max(kScreenHeight - d, 0);
  race_strip.assign(page.begin() + static_cast<long>(d) * kScreenWidth,
                    page.begin() + static_cast<long>(d + n) * kScreenWidth);
  race_strip_rows = n;
}

void copy_strip_to_back_buffer() {
  // The length is clamped to the room below row 130, so an oversized strip stops at the page end.
  std::memcpy(back_buffer + kStripRow * kScreenWidth, race_strip.data(),
              std::min<size_t>(race_strip.size(), kPageSize - kStripRow * kScreenWidth));
}


// Presents frames until every mouse button is up, so the click that ended a picture does not reach
// the next screen.
void release_until_up() {
  while (!quit_requested && mouse_buttons != 0) present_with_cursor();
}

}  // namespace

// The state is cleared first, so any failed load leaves race_pictures_loaded at 0. The backdrop is
// dropped again if the parade bank fails.
bool load_race_pictures(const Archive& archive) {
  race_pictures_loaded = 0;
  race_strip_rows = 0;
  race_strip.clear();
  SpriteImage strip;
  if (!load_sprite(strip, archive, "raceest.vtp")) return false;
  decode_strip(strip.frame);
  if (!load_sprite(race_backdrop, archive, ds_text(kBackdropName))) return false;
  if (!load_sprite_bank(parade_sprites, archive, ds_text(kParadeBankName))) {
    race_backdrop = SpriteImage();
    return false;
  }
  race_pictures_loaded = 1;
  return true;
}

void free_race_pictures() {
  // A second call, or a call before loading, returns here. The strip rows are kept;
  // reset_race_pictures_state clears them.
  if (race_pictures_loaded == 0) return;
  race_backdrop = SpriteImage();
  free_sprite_bank(parade_sprites);
  race_pictures_loaded = 0;
}

void reset_race_pictures_state() {
  free_race_pictures();
  race_strip.clear();
  race_strip_rows = 0;
  banner_frame = 0;
  parade_record = ParadeRecord();
}

void show_race_backdrop() {
  draw_colour = 0;
  // Only rows inside the clip range are blanked, and the lower bound is clamped to the last screen
  // row.
  for (int y = clip_top(); y <= std::min<int>(clip_bottom, kScreenHeight - 1); ++y)
    std::memset(back_buffer + y * kScreenWidth, 0, kScreenWidth);
  draw_target = back_buffer;
  draw_frame(race_backdrop.frame, 0, 0);
  copy_strip_to_back_buffer();
  std::memcpy(vga_screen, back_buffer, kPageSize);
  release_until_up();
}

void draw_race_banner() {
  draw_target = back_buffer;
  copy_strip_to_back_buffer();
  draw_bank_frame(parade_sprites, banner_frame, 292, 35);
  // Frame 4 wraps to 0.
  banner_frame = static_cast<uint16_t>(banner_frame + 1 > 4 ? 0 : banner_frame + 1);
}

void draw_parade_chariot(int variant, int x, int frame) {
  // The body frame 8+frame is drawn at x,130, a variant overlay 5+variant at x+50, and one of
  // frames 14/15 by frame parity at x+67.
  draw_bank_frame(parade_sprites, 5 + variant, x + 50, 142);
  draw_bank_frame(parade_sprites, 8 + frame, x, 130);
  draw_bank_frame(parade_sprites, 14 + (frame & 1), x + 67, 158);
}

bool show_parade_step() {
  // The presents of the wait drain the events as well: a key typed while
  // they run ends the picture like one found afterwards.
  bool typed = false;
  // Casting the difference to unsigned keeps the elapsed count right when the tick counter wraps.
  while (static_cast<uint32_t>(current_tick() - frame_tick) <= kStepTicks && !quit_requested)
    typed = present_frame() != 0 || typed;
  std::memcpy(vga_screen, back_buffer, kPageSize);
  draw_target = back_buffer;
  const int32_t key = pump_events();
  // A negative key from pump_events means quit.
  if (key < 0) quit_requested = 1;
  return typed || key != 0 || mouse_buttons != 0 || quit_requested;
}

void run_chariot_parade(int mode) {
  if (race_pictures_loaded == 0) return;
  // Counted as soon as the pictures are loaded, even when quit stops the parade at once.
  ++parade_record.runs;
  parade_record.last_mode = mode;
  struct Runner {
    int variant, x, frame;
    bool alive;
  };
  std::vector<Runner> column;
  if (mode == 1) {
    play_music(0);
    // Ten runners with random variants 0 to 2, or one runner per chariot with its horse grade's
    // variant.
    for (int k = 0; k < 10; ++k) column.push_back({random_below(3), 0, 0, true});
  } else {
    play_music(2);
    for (int k = 0; k < kChariotCount; ++k) column.push_back({grade_index(Chariot(k).horse_grade()), 0, 0, true});
  }
  // The last runner is the one that performs the finale, and it always starts as variant 0.
  column.back().variant = 0;
  // Runners start 90 pixels apart from x 331, and the last gets 45 more; with ten runners it
  // starts at 1186.
  for (size_t k = 0; k < column.size(); ++k) column[k].x = 331 + 90 * static_cast<int>(k);
  column.back().x += 45;
  show_race_backdrop();
  // Only the triumph returns here. Mode 0 falls through, with ended set, so its music is still
  // stopped.
  if (quit_requested && mode == 1) {
    draw_target = vga_screen;
    return;
  }
  bool ended = quit_requested;
  Runner& last = column.back();
  while (!ended && last.x >= kParadeStop) {
    frame_tick = current_tick();
    draw_race_banner();
    for (Runner& r : column) {
      if (!r.alive) continue;
      const int before = r.x;
      r.x -= 6;
      draw_parade_chariot(r.variant, r.x, r.frame);
      if (mode == 1 && &r == &last) draw_bank_frame(parade_sprites, 20, r.x + 50, 142);
      // A runner whose x was already below -83 is drawn one last time and then skipped.
      if (before < -83) r.alive = false;
      r.frame = r.frame + 1 > 3 ? 0 : r.frame + 1;
    }
    ended = show_parade_step();
  }
  // Stages 0 to 3 draw variants 11 to 14 for the last runner. Stage 4 and later draw variant 0.
  // The stage advances when the step count i reaches that stage's threshold byte.
  int f = 0, stage = 0;
  for (int i = 0; !ended; ++i) {
    frame_tick = current_tick();
    draw_race_banner();
    if (stage < 4) {
      draw_parade_chariot(11 + stage, last.x, f + 4);
      if (mode == 1) draw_bank_frame(parade_sprites, 21 + stage, last.x + 50, 142);
    } else {
      draw_parade_chariot(0, last.x, f + 4);
      if (mode == 1) draw_bank_frame(parade_sprites, 20, last.x + 50, 142);
    }
    ended = show_parade_step();
    if (stage < 5 && i >= ds_u8(static_cast<uint16_t>(kParadeStageSteps + stage))) ++stage;
    // Occasionally flips the body between frames 12 and 13 and moves x one pixel towards 57. This
    // stops once stage 5 is reached.
    if (stage < 5 && random_raw() <= 4369) {
      f ^= 1;
      last.x += last.x < kParadeStop ? 1 : -1;
    }
    // Whatever the input, the finale ends after the step with i = 75.
    if (i > 74) ended = true;
  }
  // The triumph keeps its music playing; only the parade after a race stops it.
  if (mode == 0) stop_music();
  draw_target = vga_screen;
  release_until_up();
}
