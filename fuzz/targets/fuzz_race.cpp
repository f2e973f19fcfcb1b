#include <algorithm>
#include <array>

#include "arena/chariot_race.h"
#include "arena/chariot_race_result.h"
#include "arena/chariot_race_setup.h"
#include "arena/chariot_race_state.h"
#include "arena/race_drawing.h"
#include "arena/race_step.h"
#include "arena/sprite_trees.h"
#include "engine/clock.h"
#include "engine/display.h"
#include "engine/events.h"
#include "engine/ds_image.h"
#include "engine/input.h"
#include "engine/random.h"
#include "fuzz_demo_image.h"
#include "fuzz_input.h"
#include "fuzz_small_sprites.h"
#include "fuzz_targets.h"
#include "engine/archive.h"
#include "gamedata/demo/chariot_race.h"

namespace {

// One input's work is bounded: a few frames (patches over the grid bring
// the overturns, crashes and finishes into them) and a crash ending of at
// most 2048 ticks, room for a whole one.
constexpr int kMaxFrames = 64;
constexpr int kGridPatches = 8;
// The tree nodes a frame may walk before an input gets fewer frames.
constexpr int kFrameNodeBudget = 64;

// The keys held this frame, and one Esc at a tick of the input's choosing so
// that the crash ending is also cut short.
class RaceEvents final : public EventSource {
 public:
  bool poll(SDL_Event& event) override {
    if (escape_tick == 0 || current_tick() < escape_tick) return false;
    escape_tick = 0;
    event = SDL_Event{};
    event.type = SDL_KEYDOWN;
    event.key.keysym.sym = SDLK_ESCAPE;
    return true;
  }
  const Uint8* keyboard_state() override { return held.data(); }
  void hold(uint8_t mask) {
    held.fill(0);
    held[SDL_SCANCODE_RIGHT] = mask & 1;
    held[SDL_SCANCODE_LEFT] = (mask >> 1) & 1;
    held[SDL_SCANCODE_DOWN] = (mask >> 2) & 1;
    held[SDL_SCANCODE_UP] = (mask >> 3) & 1;
  }
  uint32_t escape_tick = 0;
  std::array<Uint8, SDL_NUM_SCANCODES> held{};
};

// The race's two sets as small stand-ins: the trees, not the pictures, are
// what is fuzzed here, and drawing the demo's chariots in every frame took
// nearly all of an input's time.
const Archive& race_stand_ins() {
  static const Archive archive = [] {
    Archive demo, small;
    gamedata::open_demo_race_archive(demo);
    open_small_stand_ins(small, demo, {"chrt", "crs"});
    return small;
  }();
  return archive;
}

}  // namespace

int fuzz_race(const uint8_t* data, size_t size) {
  static VirtualClock clock;
  clock.now_ms = 0;
  set_clock_source(&clock);
  start_tick_clock();
  RaceEvents events;
  set_event_source(&events);
  reset_input_state();
  quit_requested = 0;
  load_demo_image();
  reset_chariot_race_state();
  FuzzInput in(data, size);
  seed_random(in.u16() | (static_cast<uint64_t>(in.u16()) << 16));
  patch_image(in, 255);
  events.escape_tick = 8u * (in.u8() + 1u);
  // The trees and the crash draw these banks whatever the patched image names.
  load_sprite_bank(race_banks.race_sprites, race_stand_ins(), "chrt");
  load_sprite_bank(race_banks.crash_sprites, race_stand_ins(), "crs");
  draw_target = back_buffer;
  int tree_nodes = 0;
  for (int i = 0; i < kChariotCount; ++i) {
    int counter = 0;
    init_sprite_tree(chariot_word(kChariotTrees, i), chariot_word(kTreeSpriteBases, i), counter);
    tree_nodes += counter;
  }
  // A patched tree can loop, and then every frame walks and draws thousands of
  // nodes: such an input gets fewer frames, so each input's work stays bounded.
  const int frames = std::clamp(kMaxFrames * kFrameNodeBudget / std::max(tree_nodes, 1), 2, kMaxFrames);
  ds_set_u8(kLeaderLaps, 255);
  ds_set_u16(kRaceOver, 0);
  draw_race_rivals();
  place_chariots_on_grid();
  build_track_path(track_path);
  scatter_race_dust();
  // Patches over what the grid set (the chariots' speeds, laps, hit points,
  // states), so that an input reaches an overturn, a crash or the finish
  // within its few frames instead of racing there.
  patch_image(in, kGridPatches);
  // A frame's byte: bit 7 set gives the player a command outright (as the
  // race's own input would, never over a wreck); else bits 0..3 are the
  // direction keys held and bits 4..5 the buttons.
  for (int frame = 0; frame < frames && in.remaining() > 0 && ds_u16(kRaceOver) == 0 && !quit_requested; ++frame) {
    const uint8_t byte = in.u8();
    const Chariot player(kPlayerChariot);
    events.hold(byte & 0x80 ? 0 : byte & 15);
    mouse_buttons = byte & 0x80 ? 0 : (byte >> 4) & 3;
    if ((byte & 0x80) && player.state() != kStateWrecked && player.command() != kStateWrecked)
      player.set_command(static_cast<uint8_t>((byte & 0x7F) % 12));
    run_race_frame();
  }
  quit_requested = 0;
  draw_race_gauges();
  draw_lash_bar();
  draw_hit_point_bar();
  settle_race_result(place_chariots());
  reset_chariot_race_state();
  draw_target = vga_screen;
  top_panel_clip = 0;
  clip_bottom = 199;
  mouse_buttons = 0;
  set_event_source(nullptr);
  set_clock_source(nullptr);
  return 0;
}
