#include <cstring>

#include "arena/chariot_race_result.h"
#include "arena/chariot_race_setup.h"
#include "arena/chariot_race_state.h"
#include "arena/race_drawing.h"
#include "arena/race_step.h"
#include "arena/sprite_trees.h"
#include "engine/display.h"
#include "engine/ds_image.h"
#include "engine/input.h"
#include "engine/random.h"
#include "fuzz_input.h"
#include "fuzz_targets.h"
#include "engine/archive.h"
#include "gamedata/demo/chariot_race.h"
#include "gamedata/demo_directory.h"

namespace {

constexpr int kMaxFrames = 200;

const Archive& demo_race_archive() {
  static const Archive archive = [] {
    Archive a;
    gamedata::open_demo_race_archive(a);
    return a;
  }();
  return archive;
}

}  // namespace

int fuzz_race(const uint8_t* data, size_t size) {
  static const Bytes demo = gamedata::demo_image().image();
  std::memcpy(ds_image, demo.data(), kImageSize);
  reset_chariot_race_state();
  FuzzInput in(data, size);
  seed_random(in.u16() | (static_cast<uint64_t>(in.u16()) << 16));
  const uint8_t patches = in.u8();
  for (int k = 0; k < patches && in.remaining() >= 3; ++k) {
    const uint16_t at = in.u16();
    Bytes patch = in.take(in.u8() % 32);
    ds_write(at, patch.data(), patch.size());
  }
  // The trees draw the demo's bank whatever the patched image names.
  load_sprite_bank(race_banks.race_sprites, demo_race_archive(), "chrt");
  draw_target = back_buffer;
  for (int i = 0; i < kChariotCount; ++i) {
    int counter = 0;
    init_sprite_tree(chariot_word(kChariotTrees, i), chariot_word(kTreeSpriteBases, i), counter);
  }
  ds_set_u8(kLeaderLaps, 255);
  draw_race_rivals();
  place_chariots_on_grid();
  build_track_path(track_path);
  scatter_race_dust();
  for (int frame = 0; frame < kMaxFrames && in.remaining() > 0; ++frame) {
    const uint8_t keys = in.u8();
    const RaceStanding standing = race_standing();
    for (int i = 0; i < kPlayerChariot; ++i)
      if (Chariot(i).active() != 0) decide_computer_chariot(i, standing);
    Chariot(kPlayerChariot).set_command(static_cast<uint8_t>(keys % 12));
    for (int i = 0; i < kChariotCount; ++i)
      if (Chariot(i).active() != 0) steer_through_curve(i);
    ds_set_u16(kRaceFrame, static_cast<uint16_t>(ds_u16(kRaceFrame) + 1));
    for (int i = 0; i < kChariotCount; ++i) ds_set_u16(static_cast<uint16_t>(kLapUnitsTable + 4 * i), ds_u16(static_cast<uint16_t>(kLapUnitsTable + 4 * i + 2)));
    top_panel_clip = 1;
    clip_bottom = 170;
    draw_race_dust(true);
    for (int i = 0; i < kChariotCount; ++i) {
      if (Chariot(i).active() == 0) continue;
      move_chariot(i);
      draw_sprite_tree(chariot_word(kChariotTrees, i), chariot_x(i), chariot_y(i), race_banks.race_sprites);
    }
    top_panel_clip = 0;
    clip_bottom = 199;
    test_race_end();
    return_lashes();
  }
  draw_race_gauges();
  draw_lash_bar();
  draw_hit_point_bar();
  settle_race_result(place_chariots());
  reset_chariot_race_state();
  draw_target = vga_screen;
  return 0;
}
