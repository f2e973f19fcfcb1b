#include <algorithm>
#include <array>
#include <cstring>
#include <string_view>
#include <utility>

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
// A drawn pass costs many times the rules of one; a few per input reach every
// drawing path (ships, effects, grapples, missiles, volleys, the status bar).
constexpr int kMaxDrawnPasses = 4;
// Bits of the key byte of a pass beyond the player's keys.
constexpr uint8_t kClearBorderBits = 64;
constexpr uint8_t kDrawThisPass = 128;
// Bit of the flags byte: board even without a contact (a boarding with a
// message box costs as much as many passes, so it runs only when asked).
constexpr uint8_t kBoardAnyway = 0x20;
// Bits of the flags byte, all three set: load the sets through the loaders,
// by the patched names, instead of taking the demo's sets decoded once (a
// load costs as much as the rest of an input, so only some inputs load).
constexpr uint8_t kLoadByName = 0xE0;

const Archive& demo_naval_archive() {
  static const Archive archive = [] {
    Archive a;
    gamedata::open_demo_naval_archive(a);
    return a;
  }();
  return archive;
}

// The demo's sets and sea picture, decoded once: decoding them again for every
// input cost most of its time and gave the same pictures each time. Each input
// borrows them (moved into the battle's sets and back, so the frames keep
// pointing into their own pixels); a set that comes back empty is decoded
// again for the next input.
struct DemoSets {
  std::array<SpriteBank, kShipTypes> hulls;
  SpriteBank oars_low, oars_high, effects, boarding, survivors;
  Bytes sea;
  Bytes hull_shapes;

  // Called while the image is still the demo's, before the input's patches,
  // so the sets are found by the demo's names.
  static DemoSets& get() {
    static DemoSets sets;
    sets.fill_missing();
    return sets;
  }
  void fill_missing() {
    const Archive& a = demo_naval_archive();
    auto fill = [&a](SpriteBank& set, std::string_view name) {
      if (set.frame_count() == 0) load_sprite_bank(set, a, name);
    };
    for (int t = 0; t < kShipTypes; ++t)
      fill(hulls[static_cast<size_t>(t)], ds_string_at(static_cast<uint16_t>(kHullSetNames + 2 * t)));
    fill(oars_low, ds_text(kOarsLowName));
    fill(oars_high, ds_text(kOarsHighName));
    fill(effects, ds_text(kEffectsName));
    fill(boarding, ds_text(kBoardingName));
    fill(survivors, ds_text(kSurvivorsName));
    if (sea.empty()) {
      load_raw_picture(a, ds_text(kSeaPictureName));
      sea.assign(back_buffer, back_buffer + kPageSize);
    }
    if (hull_shapes.empty()) hull_shapes = gamedata::demo_hull_shapes();
  }
  // Moves the sets into the battle's (or back): the same swaps both ways.
  void swap_with_battle(uint8_t player_type, uint8_t computer_type) {
    std::swap(naval_oars_low, oars_low);
    std::swap(naval_oars_high, oars_high);
    std::swap(naval_effects, effects);
    std::swap(naval_boarding, boarding);
    std::swap(naval_survivors, survivors);
    std::swap(naval_hull_sets[kComputerShip], hulls[computer_type]);
    if (player_type == computer_type) naval_hulls_shared = true;
    else std::swap(naval_hull_sets[kPlayerShip], hulls[player_type]);
  }
};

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
  DemoSets& sets = DemoSets::get();
  Bytes tables = (flags & 0x10) ? in.piece() : sets.hull_shapes;
  uint8_t patches = in.u8();
  for (int k = 0; k < patches && in.remaining() >= 3; ++k) {
    uint16_t at = in.u16();
    Bytes patch = in.take(in.u8() % 32);
    ds_write(at, patch.data(), patch.size());
  }
  // The battle sails only types 0..2 and never a fleet out of its slots.
  const auto player_type = static_cast<uint8_t>((flags & 3) % 3);
  const auto computer_type = static_cast<uint8_t>(((flags >> 2) & 3) % 3);
  player_ship().set_type(player_type);
  computer_ship().set_type(computer_type);
  const bool borrowed = (flags & kLoadByName) != kLoadByName;
  if (borrowed) {
    std::copy(sets.sea.begin(), sets.sea.end(), back_buffer);
    sets.swap_with_battle(player_type, computer_type);
  } else {
    load_navl_members(demo_naval_archive());
    load_mnaval_members(demo_naval_archive());
    load_sprite_bank(naval_survivors, demo_naval_archive(), ds_text(kSurvivorsName));
  }
  set_hull_shapes(tables);
  select_font(kActionFont);

  place_flagships();
  draw_battle_screen(0, 3);
  uint8_t border_bits = 0, contact_bits = 0;
  int drawn_passes = 0;
  for (int pass = 0; pass < kMaxPasses && in.remaining() > 0; ++pass) {
    uint8_t keys = in.u8();
    update_distance_and_bearings();
    NavalShip p = player_ship();
    if (keys & 3) p.set_turn_request(static_cast<int8_t>((keys & 1) ? 1 : -1));
    if (keys & 12) p.set_level_request(static_cast<int8_t>((keys & 4) ? 1 : -1));
    if (keys & 16) fire_heavy_missile(kPlayerShip);
    if (keys & 32) p.set_grapple_timer(20);
    if (keys & kClearBorderBits) border_bits = 0;
    // A pass draws only when its key asks and the input has drawn passes
    // left (and its three ticks have passed); the grapple swings only in a
    // drawn pass, as in the battle.
    if (!(keys & kDrawThisPass) || drawn_passes >= kMaxDrawnPasses) naval_frame_timer = current_tick();
    else if (current_tick() - naval_frame_timer >= 3) ++drawn_passes;
    contact_bits |= finish_duel_pass(0, 3, border_bits);
    clock.now_ms += 14;
  }
  // Every box and wait ends at once, as after a closed window.
  quit_requested = 1;
  if (contact_bits != 0 || (flags & kBoardAnyway)) run_boarding(contact_bits);
  for (int round = 0; round < 4; ++round) fleet_battle_round(0, 3);
  draw_target = back_buffer;
  animate_result_sprite(0);
  animate_result_sprite(1);
  ship_bounds(kPlayerShip);
  quit_requested = 0;
  if (borrowed) {
    naval_hulls_shared = false;
    sets.swap_with_battle(player_type, computer_type);
  }
  reset_naval_state();
  top_panel_clip = 0;
  clip_bottom = 199;
  draw_target = vga_screen;
  set_clock_source(nullptr);
  return 0;
}
