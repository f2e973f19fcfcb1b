#include <cstring>

#include "battles/naval_captain.h"
#include "battles/naval_drawing.h"
#include "battles/naval_duel.h"
#include "battles/naval_flow.h"
#include "battles/naval_state.h"
#include "engine/archive.h"
#include "engine/clock.h"
#include "engine/display.h"
#include "engine/ds_image.h"
#include "engine/fonts.h"
#include "engine/input.h"
#include "engine/random.h"
#include "fuzz_input.h"
#include "fuzz_targets.h"
#include "gamedata/demo/naval_battle.h"
#include "gamedata/demo_directory.h"
#include "world/campaign_state.h"

namespace {

constexpr int kMaxPasses = 150;

const Archive& demo_naval_archive() {
  static const Archive archive = [] {
    Archive a;
    gamedata::open_demo_naval_archive(a);
    return a;
  }();
  return archive;
}

}  // namespace

int fuzz_naval(const uint8_t* data, size_t size) {
  static VirtualClock clock;
  set_clock_source(&clock);
  static const Bytes demo = gamedata::demo_image().image();
  std::memcpy(ds_image, demo.data(), kImageSize);
  reset_naval_state();
  FuzzInput in(data, size);
  seed_random(in.u16() | (static_cast<uint64_t>(in.u16()) << 16));
  uint8_t flags = in.u8();
  Bytes tables = (flags & 0x10) ? in.piece() : gamedata::demo_hull_shapes();
  uint8_t patches = in.u8();
  for (int k = 0; k < patches && in.remaining() >= 3; ++k) {
    uint16_t at = in.u16();
    Bytes patch = in.take(in.u8() % 32);
    ds_write(at, patch.data(), patch.size());
  }
  // The battle sails only types 0..2 and never a fleet out of its slots.
  player_ship().set_type(static_cast<uint8_t>((flags & 3) % 3));
  computer_ship().set_type(static_cast<uint8_t>(((flags >> 2) & 3) % 3));
  load_navl_members(demo_naval_archive());
  load_mnaval_members(demo_naval_archive());
  load_sprite_bank(naval_survivors, demo_naval_archive(), ds_text(kSurvivorsName));
  set_hull_shapes(tables);
  select_font(kActionFont);

  place_flagships();
  draw_battle_screen(0, 3);
  uint8_t border_bits = 0, contact_bits = 0;
  for (int pass = 0; pass < kMaxPasses && in.remaining() > 0; ++pass) {
    uint8_t keys = in.u8();
    update_distance_and_bearings();
    NavalShip p = player_ship();
    if (keys & 3) p.set_turn_request(static_cast<int8_t>((keys & 1) ? 1 : -1));
    if (keys & 12) p.set_level_request(static_cast<int8_t>((keys & 4) ? 1 : -1));
    if (keys & 16) fire_heavy_missile(kPlayerShip);
    if (keys & 32) p.set_grapple_timer(20);
    if (keys & 64) border_bits = 0;
    contact_bits |= finish_duel_pass(0, 3, border_bits);
    clock.now_ms += 14;
  }
  // Every box and wait ends at once, as after a closed window.
  quit_requested = 1;
  run_boarding(contact_bits);
  for (int round = 0; round < 4; ++round) fleet_battle_round(0, 3);
  draw_target = back_buffer;
  animate_result_sprite(0);
  animate_result_sprite(1);
  ship_bounds(kPlayerShip);
  quit_requested = 0;
  reset_naval_state();
  top_panel_clip = 0;
  clip_bottom = 199;
  draw_target = vga_screen;
  set_clock_source(nullptr);
  return 0;
}
