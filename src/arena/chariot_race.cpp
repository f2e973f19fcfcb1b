/*
 * Runs the chariot race. run_chariot_race prepares it and waits through a lead-in, then calls
 * run_race_frame until kRaceOver is set or a quit is requested, pacing frames by the tick clock
 * and redrawing only the gauges a frame marked as changed. Each frame lets the computer chariots
 * decide, turns the player's mouse and keys into a command, then steers, moves and draws every
 * active chariot in back_buffer. It then copies the track to the screen and dots each chariot on
 * the track map. Race state lives in the image, read and written through ds_ calls and Chariot
 * records.
 */
#include "arena/chariot_race.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>

#include "arena/chariot_race_result.h"
#include "arena/chariot_race_setup.h"
#include "arena/chariot_race_state.h"
#include "arena/race_crash.h"
#include "arena/race_drawing.h"
#include "arena/race_pictures.h"
#include "arena/race_step.h"
#include "arena/sprite_trees.h"
#include "engine/boxes.h"
#include "engine/clock.h"
#include "engine/display.h"
#include "engine/input.h"
#include "engine/random.h"
#include "music/music.h"
#include "world/campaign_state.h"

namespace {

// A frame lasts until more than 6 ticks have passed since it began, and the lead-in lasts 18
// ticks.
constexpr int kFrameTicks = 6;
constexpr int kLeadInTicks = 18;

void draw_track_dots() {
  for (int i = 0; i < kChariotCount; ++i) {
    const Chariot c(i);
    // Inactive chariots and those that have run kFinalLaps get no dot.
    if (c.active() == 0 || c.laps() == kFinalLaps) continue;
    // The second word of each chariot's four-byte entry, taken modulo kLapUnits, picks its track
    // point; points with x of 0xFFFF or off the page are skipped.
    const TrackPoint p = track_path[ds_u16(static_cast<uint16_t>(kLapUnitsTable + 4 * i + 2)) % kLapUnits];
    if (p.x != 0xFFFF && p.x < 320 && p.y < 200)
      vga_screen[p.y * kScreenWidth + p.x] = static_cast<uint8_t>(chariot_word(kTeamColours, i));
  }
}

}  // namespace

void take_player_race_input() {
  const Chariot player(kPlayerChariot);
  // No input is taken for an inactive or wrecked chariot, or for one already commanded into the
  // wrecked state.
  if (player.active() == 0 || player.state() == kStateWrecked || player.command() == kStateWrecked) return;
  const int mx = std::clamp<int>(mouse_x, 0, 319), my = std::clamp<int>(mouse_y, 0, 199);
  uint8_t flags = 0;
  const int px = ds_u16(kRaceMousePrevX), py = ds_u16(kRaceMousePrevY);
  // Near the page edge the pointer goes back to the middle and 160,100 is stored as the previous
  // position, so motion can go on; this frame's delta still uses the old previous position.
  const bool warp = mx < 20 || mx > 300 || my < 20 || my > 180;
  if (warp) {
    warp_pointer_to_middle();
    ds_set_u16(kRaceMousePrevX, 160);
    ds_set_u16(kRaceMousePrevY, 100);
  }
  const int dx = px - mx, dy = py - my;
  // The larger axis wins, and a move needs 3 pixels or more. A move in x from 160 to 155 gives dx
  // = 5 and flag 2, left.
  if (std::abs(dy) < std::abs(dx)) {
    if (std::abs(dx) > 2) flags |= dx < 0 ? 1 : 2;
  } else if (std::abs(dy) > 2) {
    flags |= dy < 0 ? 8 : 4;
  }
  const bool left = mouse_buttons & 1, right = mouse_buttons & 2;
  // Both buttons give command 1, the left button alone 2, the right alone 3.
  int button = left && right ? 1 : (left ? 2 : (right ? 3 : 0));
  if (!warp) {
    ds_set_u16(kRaceMousePrevX, static_cast<uint16_t>(mx));
    ds_set_u16(kRaceMousePrevY, static_cast<uint16_t>(my));
  }
  // The keys add to the mouse's flags. While up is held, the other keys add no flags, but if the
  // player's state is 0 they pick a button command: 3 with right, 2 with left, 1 alone.
  const uint8_t keys = read_direction_keys();
  // The race's own flags: 1 right, 2 left, 4 up, 8 down.
  if (keys & kDirUp) {
    flags |= 4;
    if (player.state() == 0) button = (keys & kDirRight) ? 3 : ((keys & kDirLeft) ? 2 : 1);
  } else {
    if (keys & kDirDown) flags |= 8;
    if (keys & kDirLeft) flags |= 2;
    if (keys & kDirRight) flags |= 1;
  }
  ds_set_u8(kRaceInputFlags, flags);
  // Left, right and down set commands 9, 10 and 8 in that order of priority; a button's command is
  // set afterwards and overrides them.
  if (flags & 2) player.set_command(9);
  else if (flags & 1) player.set_command(10);
  else if (flags & 8) player.set_command(8);
  if (button != 0) player.set_command(static_cast<uint8_t>(button));
}

// Releases the race's banks and resets the step and picture state, so a later race starts empty.
void reset_chariot_race_state() {
  release_race_banks();
  reset_race_step_state();
  reset_race_pictures_state();
}

void run_race_frame() {
  // frame_tick marks the frame's start; run_chariot_race waits on it to pace the frames.
  frame_tick = current_tick();
  const RaceStanding standing = race_standing();
  // Only the chariots numbered below kPlayerChariot decide for themselves, and crashing or wrecked
  // ones skip it. All of them see one standing taken before anything moves.
  for (int i = 0; i < kPlayerChariot; ++i) {
    const uint8_t state = Chariot(i).state();
    if (Chariot(i).active() != 0 && state != kStateCrashing && state != kStateWrecked)
      decide_computer_chariot(i, standing);
  }
  // A failing event pump requests a quit, which ends the race loop after this frame.
  if (pump_events() < 0) quit_requested = 1;
  take_player_race_input();
  for (int i = 0; i < kChariotCount; ++i) {
    const Chariot c(i);
    if (c.active() != 0 && c.state() != kStateWrecked && c.command() != kStateWrecked) steer_through_curve(i);
  }
  ds_set_u16(kRivalOnScreen, 0);
  ds_set_u16(kRaceFrame, static_cast<uint16_t>(ds_u16(kRaceFrame) + 1));
  draw_colour = 17;
  draw_target = back_buffer;
  // Rows 61 to the lower of clip_bottom and 170 of back_buffer are cleared to colour 17 before the
  // dust and chariots are drawn.
  std::memset(back_buffer + 61 * kScreenWidth, 17, static_cast<size_t>(std::min<int>(clip_bottom, 170) - 60) * kScreenWidth);
  // Copies each chariot's second word into the first, so the first word holds its position as the
  // frame began.
  for (int i = 0; i < kChariotCount; ++i)
    ds_set_u16(static_cast<uint16_t>(kLapUnitsTable + 4 * i), ds_u16(static_cast<uint16_t>(kLapUnitsTable + 4 * i + 2)));
  // While chariots move, drawing is clipped below the top panel and to row 170; afterwards
  // clipping returns to the whole page.
  top_panel_clip = 1;
  clip_bottom = 170;
  draw_race_dust(true);
  for (int i = 0; i < kChariotCount; ++i) {
    if (Chariot(i).active() == 0) continue;
    // The player's crash ending comes last in the frame; it leaves every
    // chariot inactive, and its last picture stays in back_buffer.
    if (move_chariot(i)) run_crash_ending();
    draw_sprite_tree(chariot_word(kChariotTrees, i), chariot_x(i), chariot_y(i), race_banks.race_sprites);
  }
  top_panel_clip = 0;
  clip_bottom = 199;
  draw_target = vga_screen;
  // Rows 61..170 and a 172-pixel strip of rows 22..40 from column 104 go to the screen. The dots
  // are drawn straight to vga_screen after this, so the copy cannot cover them.
  std::memcpy(vga_screen + 61 * kScreenWidth, back_buffer + 61 * kScreenWidth, static_cast<size_t>(110) * kScreenWidth);
  for (int y = 22; y <= 40; ++y) std::memcpy(vga_screen + y * kScreenWidth + 104, back_buffer + y * kScreenWidth + 104, 172);
  draw_track_dots();
  test_race_end();
  return_lashes();
}

void run_chariot_race() {
  ds_set_u8(kLeaderLaps, 255);
  scatter_race_dust();
  reset_race_step_state();
  // If preparation fails, the music stops and no frame is run.
  if (!prepare_chariot_race()) {
    stop_music();
    return;
  }
  ds_set_u16(kLastRaceTurn, ds_u16(kTurn));
  ds_set_u16(kHitPointsChanged, 0);
  for (uint16_t at : {kRaceOver, kLashesChanged, kLeaderLapChanged, uint16_t(0xC32E)}) ds_set_u16(at, 0);
  play_music(3);
  frame_tick = current_tick();
  while (!quit_requested && static_cast<uint32_t>(current_tick() - frame_tick) < kLeadInTicks) present_frame();
  while (ds_u16(kRaceOver) == 0 && !quit_requested) {
    run_race_frame();
    while (!quit_requested && static_cast<uint32_t>(current_tick() - frame_tick) <= kFrameTicks) present_frame();
    draw_race_gauges();
    // The lash and hit-point bars are skipped while the player is crashing. The flags are cleared
    // after drawing, so each change draws once.
    if (ds_u16(kLashesChanged) != 0 && Chariot(kPlayerChariot).state() != kStateCrashing) draw_lash_bar();
    if (ds_u16(kHitPointsChanged) != 0 && Chariot(kPlayerChariot).state() != kStateCrashing) draw_hit_point_bar();
    if (ds_u16(kLeaderLapChanged) != 0) draw_lap_marker();
    for (uint16_t at : {kLashesChanged, kHitPointsChanged, kLeaderLapChanged, uint16_t(0xC32E)}) ds_set_u16(at, 0);
  }
  // The race banks are freed whether the race ended or was quit.
  free_sprite_bank(race_banks.crash_sprites);
  free_sprite_bank(race_banks.lap_markers);
  free_sprite_bank(race_banks.race_sprites);
  stop_music();
  // On a quit, the race pictures are freed and no result is shown.
  if (quit_requested) {
    free_race_pictures();
    return;
  }
  show_race_result();
}
