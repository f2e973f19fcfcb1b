#include "arena/race_crash.h"

#include <cstring>

#include "arena/chariot_race_state.h"
#include "arena/race_drawing.h"
#include "arena/sprite_trees.h"
#include "engine/clock.h"
#include "engine/display.h"
#include "engine/input.h"
#include "engine/random.h"
#include "music/music.h"

namespace {

constexpr int kTrackTop = 61;
constexpr int kTrackRows = 110;  // rows 61..170
constexpr int kStepTicks = 6;
constexpr int kEscape = 27;

void clear_track(uint8_t* page) {
  std::memset(page + kTrackTop * kScreenWidth, 17, static_cast<size_t>(kTrackRows) * kScreenWidth);
}

void draw_crash_frame(int frame, int x, int y) { draw_bank_frame(race_banks.crash_sprites, frame, x, y); }

// One picture of the crash into back_buffer, shown after the race's frame
// time. True when Esc or a closed window cuts the crash short; a present
// drains the events too, so an Esc it returns counts as well.
template <class Draw>
bool crash_step(Draw draw) {
  const uint32_t began = current_tick();
  clear_track(back_buffer);
  draw_race_dust(false);
  draw();
  const int32_t key = pump_events();
  if (key < 0) quit_requested = 1;
  bool cut = key == kEscape;
  while (!quit_requested && static_cast<uint32_t>(current_tick() - began) <= kStepTicks)
    if (present_frame() == kEscape) cut = true;
  std::memcpy(vga_screen + kTrackTop * kScreenWidth, back_buffer + kTrackTop * kScreenWidth,
              static_cast<size_t>(kTrackRows) * kScreenWidth);
  return cut || quit_requested;
}

}  // namespace

void run_crash_ending() {
  for (int i = 0; i < kChariotCount; ++i) Chariot(i).set_active(0);
  const uint16_t tree = chariot_word(kChariotTrees, kPlayerChariot);
  const uint16_t crash = tree_sibling(tree, 3);
  if (crash != 0) TreeNode(crash).set_visible(0);
  stop_music();
  const bool heads = (random_raw() & 0x8000) != 0;
  const int driver = heads ? kCrashDriverHeads : kCrashDriverTails;
  const int steps = heads ? kCrashStepsHeads : kCrashStepsTails;
  const uint16_t frames = heads ? kCrashFramesHeads : kCrashFramesTails;
  const uint16_t offsets = heads ? kCrashOffsetsHeads : kCrashOffsetsTails;
  const int exit_offset = heads ? 27 : 36;

  const Chariot player(kPlayerChariot);
  const int x = chariot_x(kPlayerChariot), y = chariot_y(kPlayerChariot), v = player.speed();
  top_panel_clip = 1;
  clip_bottom = 170;
  const int h = (141 - y) / 2;
  int driver_x = x, driver_y = y;
  bool cut = false;

  // The horses bolt up the track while the driver is flung clear of the wreck.
  if (y <= 170) {
    const int climb = v * 6992 / 65536;
    int team_y = y;
    for (int k = 0; k < h + 15 && !cut; ++k, team_y -= climb) {
      cut = crash_step([&] {
        if (team_y >= -22) draw_sprite_tree(tree, x, team_y, race_banks.race_sprites);
        draw_crash_frame(kCrashWreckFrame, x + 23, y + 35);
        driver_x = x - 2 * h - 40 + 2 * k;
        driver_y = 212 - (141 - y) % 2 - 2 * k;
        draw_crash_frame(k & 1, driver_x, driver_y);
      });
    }
  }
  // The driver gets up by the wreck; with the coin set the chariot is righted.
  for (int p = 0; p < steps && !cut; ++p) {
    cut = crash_step([&] {
      if (p < 8) draw_crash_frame(kCrashWreckFrame, x + 23, y + 35);
      if (heads && p > 19) draw_crash_frame(kCrashWreckFrame, x, y + 36);
      const uint16_t offset = static_cast<uint16_t>(offsets + 2 * p);
      driver_x = x + 9 + ds_i8(offset);
      driver_y = y + 29 + ds_i8(static_cast<uint16_t>(offset + 1));
      draw_crash_frame(ds_u8(static_cast<uint16_t>(frames + p)), driver_x, driver_y);
    });
  }
  // He runs off the track to the upper right.
  int run_x = exit_offset + driver_x, run_y = driver_y + 2 * heads - 20;
  if (!cut && run_x <= 318 && run_y > 21) {
    for (int n = 0; !cut; ++n, run_x += 2, run_y -= 2) {
      if (n > 0 && (run_x > 316 || run_y <= 23)) break;
      cut = crash_step([&] {
        if (heads) draw_crash_frame(kCrashWreckFrame, x, y + 36);
        draw_crash_frame(driver + 1 - (n & 1), run_x, run_y);
      });
    }
  }
  draw_target = vga_screen;
  clear_track(vga_screen);
  draw_race_dust(false);
  top_panel_clip = 0;
  clip_bottom = 199;
}
