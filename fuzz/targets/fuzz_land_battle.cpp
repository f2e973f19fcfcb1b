// The land battle over a patched demo image: its tables, the sprite sets'
// records and colour map, and a "tactics.lzw" of the input; the set-up, the
// steps, pauses driven by the input (keys, clicks on units and buttons, drags)
// and the outcome run headless.
#include <array>
#include <cstring>

#include "battles/land_battle_drawing.h"
#include "battles/land_battle_orders.h"
#include "battles/land_battle_outcome.h"
#include "battles/land_battle_setup.h"
#include "battles/land_battle_state.h"
#include "battles/land_battle_step.h"
#include "battles/land_battle_tables.h"
#include "engine/archive.h"
#include "engine/clock.h"
#include "engine/display.h"
#include "engine/ds_image.h"
#include "engine/events.h"
#include "engine/fonts.h"
#include "engine/input.h"
#include "engine/menus.h"
#include "engine/random.h"
#include "fuzz_input.h"
#include "fuzz_targets.h"
#include "gamedata/archive_writer.h"
#include "gamedata/demo/land_battle.h"
#include "gamedata/demo_directory.h"
#include "world/campaign_state.h"

namespace {

constexpr uint16_t kBattleTablesStart = 0x6AE8;
constexpr uint16_t kBattleTablesSpan = 0x1000;
constexpr int kMostPatches = 16;
constexpr int kMostSteps = 48;
// Composing a frame costs more than a whole step and reaches nothing new
// after the first few, so an input draws at most this many.
constexpr int kMostFrames = 2;
constexpr int kMostPauses = 4;
// Events of one pause before the window is closed, so every wait ends.
constexpr int kMostPolls = 160;

// The demo's "BATL" with every member stored: unpacking is fuzzed elsewhere
// and would be most of the work of an input that loads the sets.
const Archive& demo_batl() {
  static Archive archive = [] {
    gamedata::ArchiveBuilder packed;
    gamedata::add_land_battle_members(packed);
    Archive a;
    open_archive_from_bytes(a, packed.dir_bytes(), packed.dat_bytes());
    gamedata::ArchiveBuilder stored;
    for (const ArchiveEntry& e : a.entries) {
      MaybeBytes member = read_archive_member(a, e.name);
      if (member && member->size() <= 0xFFFF) stored.add_stored(e.name, *member);
    }
    Archive s;
    open_archive_from_bytes(s, stored.dir_bytes(), stored.dat_bytes());
    return s;
  }();
  return archive;
}

bool is_northern(int province) { return (province >= 11 && province <= 14) || province >= 23; }

// The demo's sets and battlefields as the set-up loads them, for the inputs
// that do not load their own: unpacking them is most of the work of an input.
struct LoadedSets {
  bool loaded = false;
  std::array<SpriteBank, kBattleSpriteSetCount> banks;
  std::array<uint8_t, 64000> background{};
};
std::array<LoadedSets, 4> cached_sets;  // by northern * 2 + desert

int sets_key(int province) { return (is_northern(province) ? 2 : 0) + (Province(province).terrain() == 1 ? 1 : 0); }

void copy_bank(const SpriteBank& from, SpriteBank& to) {
  to.header_data = from.header_data;
  to.pixel_data = from.pixel_data;
  to.frames = from.frames;
  for (size_t i = 0; i < to.frames.size(); ++i)
    if (from.frames[i].pixels) to.frames[i].pixels = to.pixel_data.data() + (from.frames[i].pixels - from.pixel_data.data());
}

// Fills the cache from the demo's own provinces; called on the unpatched image.
void cache_demo_sets() {
  for (int p = 0; p < kProvinceCount; ++p) {
    LoadedSets& sets = cached_sets[static_cast<size_t>(sets_key(p))];
    if (sets.loaded) continue;
    battle.battle_foe_id = static_cast<int16_t>(p);
    if (!load_battle_sets(demo_batl(), p)) continue;
    for (int k = 0; k < kBattleSpriteSetCount; ++k)
      sets.banks[static_cast<size_t>(k)] = std::move(battle_sprite_banks[static_cast<size_t>(k)]);
    sets.background = battle_background;
    sets.loaded = true;
  }
  free_battle_resources();
}

// The cached sets of the province's kind in place of loading; false when the
// demo has no province of that kind.
bool install_cached_sets(int province) {
  const LoadedSets& sets = cached_sets[static_cast<size_t>(sets_key(province))];
  if (!sets.loaded) return false;
  battle.battle_field_kind = Province(province).terrain();
  battle_background = sets.background;
  for (int k = 0; k < kBattleSpriteSetCount; ++k)
    copy_bank(sets.banks[static_cast<size_t>(k)], battle_sprite_banks[static_cast<size_t>(k)]);
  return true;
}

// The events of one pause, each from a byte of the input (some with one or
// two bytes more): keys, presses on a unit, on a button or anywhere, moves
// into cells near the cursor, releases. When the pause's events are used up
// the buttons are released and Escape is typed until the pause resumes.
class PauseEvents final : public EventSource {
 public:
  void start(FuzzInput* in, int count) {
    in_ = in;
    left_ = count;
    typed_ = 0;
    polls_ = 0;
  }
  void stop() { in_ = nullptr; }
  bool poll(SDL_Event& event) override {
    if (typed_ != 0) {  // the text of the key just pressed, in the same drain
      event = SDL_Event{};
      event.type = SDL_TEXTINPUT;
      event.text.text[0] = typed_;
      typed_ = 0;
      return true;
    }
    gave_ = !gave_;
    if (!gave_ || in_ == nullptr) return false;  // one event for each drain of the queue
    event = SDL_Event{};
    if (++polls_ > kMostPolls) {
      event.type = SDL_QUIT;
      return true;
    }
    if (left_ <= 0 || in_->remaining() == 0) {
      if (mouse_buttons & 1) return button(event, false, SDL_BUTTON_LEFT, mouse_x, mouse_y);
      if (mouse_buttons & 2) return button(event, false, SDL_BUTTON_RIGHT, mouse_x, mouse_y);
      return key(event, SDLK_ESCAPE, 0);
    }
    --left_;
    uint8_t b = in_->u8();
    int arg = b >> 3;
    switch (b & 7) {
      case 0: {
        static constexpr SDL_Keycode kKeys[] = {SDLK_s, SDLK_d, SDLK_m, SDLK_r, SDLK_ESCAPE,
                                                SDLK_RETURN, SDLK_x, SDLK_7};
        return key(event, kKeys[arg & 7], (arg & 8) ? KMOD_SHIFT : 0);
      }
      case 1: {
        // On a unit's cell (the indices wrap over the units in play).
        int n = battle.unit_count > 1 ? 1 + arg % (battle.unit_count - 1) : 1;
        const BattleUnit& u = battle.units[static_cast<size_t>(n)];
        return button(event, true, SDL_BUTTON_LEFT, (u.x - u.y) * 8 + 164, (u.x + u.y) * 4 - 74);
      }
      case 2: {
        int x = in_->u8() * 320 / 256, y = in_->u8() * 200 / 256;
        return button(event, true, (arg & 1) ? SDL_BUTTON_RIGHT : SDL_BUTTON_LEFT, x, y);
      }
      case 3:
        event.type = SDL_MOUSEMOTION;
        event.motion.x = in_->u8() * 320 / 256;
        event.motion.y = in_->u8() * 200 / 256;
        return true;
      case 4: {
        // A few cells from the cursor along x or along y, as a drag goes.
        int cells = (arg & 7) - 3;
        bool along_y = (arg & 8) != 0;
        event.type = SDL_MOUSEMOTION;
        event.motion.x = mouse_x + (along_y ? -8 : 8) * cells;
        event.motion.y = mouse_y + 4 * cells;
        return true;
      }
      case 5:
        return button(event, false, (arg & 1) ? SDL_BUTTON_RIGHT : SDL_BUTTON_LEFT, mouse_x, mouse_y);
      default: {
        // On one of the pause's buttons, wherever the image puts them.
        Rect r = ds_rect(static_cast<uint16_t>(kPauseButtons + 8 * (arg & 3)));
        return button(event, true, SDL_BUTTON_LEFT, (r.x0 + r.x1) / 2, (r.y0 + r.y1) / 2);
      }
    }
  }
  const Uint8* keyboard_state() override { return held_.data(); }

 private:
  // A key press, followed by the text it types on a US layout.
  bool key(SDL_Event& event, SDL_Keycode sym, uint16_t mod) {
    event.type = SDL_KEYDOWN;
    event.key.keysym.sym = sym;
    event.key.keysym.mod = mod;
    const bool shift = (mod & KMOD_SHIFT) != 0;
    if (sym >= SDLK_a && sym <= SDLK_z)
      typed_ = static_cast<char>(shift ? sym - SDLK_a + 'A' : sym);
    else if (sym == SDLK_7)
      typed_ = shift ? '&' : '7';
    return true;
  }
  static bool button(SDL_Event& event, bool down, uint8_t which, int x, int y) {
    event.type = down ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP;
    event.button.button = which;
    event.button.x = x;
    event.button.y = y;
    return true;
  }
  FuzzInput* in_ = nullptr;
  int left_ = 0;
  int polls_ = 0;
  bool gave_ = false;
  char typed_ = 0;
  std::array<Uint8, SDL_NUM_SCANCODES> held_{};
};

// Steps as the battle runs them, a byte of the input each: bit 6 composes the
// step's frame, bit 7 opens the pause after it with (bits 0-4) + 1 events.
// False when the pause was left by closing the window.
bool run_fuzzed_steps(FuzzInput& in, PauseEvents& events) {
  int frames = 0, pauses = 0;
  for (int step = 0; step < kMostSteps && !battle_has_ended(); ++step) {
    uint8_t s = in.u8();
    run_unit_acts();
    morale_phase();
    bool pause = (s & 0x80) != 0 && pauses < kMostPauses;
    if ((pause || (s & 0x40) != 0) && frames < kMostFrames) {
      compose_battle_frame();
      ++frames;
    }
    if (pause) {
      ++pauses;
      quit_requested = 0;
      events.start(&in, (s & 31) + 1);
      run_battle_pause();
      events.stop();
      if (quit_requested) return false;
      quit_requested = 1;
    }
    count_foe_idle_steps();
    ++battle.step_counter;
  }
  return true;
}

}  // namespace

int fuzz_land_battle(const uint8_t* data, size_t size) {
  static VirtualClock clock;
  static PauseEvents events;
  set_clock_source(&clock);
  set_event_source(&events);
  uint8_t saved_aspect = aspect_correct;
  aspect_correct = 0;  // window positions are page positions
  reset_input_state();
  quit_requested = 1;  // every box and wait outside the pauses ends at once
  max_unpacked_length = kFuzzUnpackedLimit;
  static const Bytes demo = gamedata::demo_image().image();
  static const bool cached = (std::memcpy(ds_image, demo.data(), kImageSize), cache_demo_sets(), true);
  (void)cached;
  std::memcpy(ds_image, demo.data(), kImageSize);
  reset_display_state();
  select_font(kDefaultFont);

  FuzzInput in(data, size);
  seed_random(in.u16() | (static_cast<uint64_t>(in.u16()) << 16));
  int province = in.u8() % kProvinceCount;
  int horde_slot = in.u8();
  horde_slot = horde_slot < kHordeCount ? horde_slot : kNone;
  uint8_t player_formation = in.u8();
  uint8_t player_tactic = in.u8() % 4;
  Army(0).set_troops_a(in.i16());
  Army(0).set_troops_b(in.i16());
  Army(0).set_general(in.u8());
  // Bit 7: the tactics member is packed; bit 0: the sets are loaded through
  // the (patched) set records instead of taken from the cache.
  uint8_t flags = in.u8();
  Bytes tactics = in.take(in.u16() % 1024);
  int patches = in.u8() % (kMostPatches + 1);
  for (int k = 0; k < patches && in.remaining() >= 3; ++k) {
    uint16_t at = in.u16();
    if ((at & 0x8000) == 0) at = static_cast<uint16_t>(kBattleTablesStart + at % kBattleTablesSpan);
    Bytes patch = in.take(in.u8() % 32);
    ds_write(at, patch.data(), patch.size());
  }

  reset_land_battle_state();
  battle.province = province;
  battle.army_slot = 0;
  battle.horde_slot = horde_slot;
  battle.battle_general = is_general(Army(0).general()) ? Army(0).general() : 0;
  if (read_foe_values(province, horde_slot)) {
    set_up_battle_grid();
    gamedata::ArchiveBuilder tactics_archive;
    tactics_archive.add_raw("tactics.lzw", tactics, flags & 0x80);
    Archive small;
    if (open_archive_from_bytes(small, tactics_archive.dir_bytes(), tactics_archive.dat_bytes())) read_tactics(small);
    bool sets = (flags & 1) ? load_battle_sets(demo_batl(), province) : install_cached_sets(province);
    if (sets && build_battle_units(0)) {
      battle.foe_formation = choose_foe_formation();
      battle.player_formation = player_formation;
      deploy_side(player_formation, 0, 1);
      deploy_side(battle.foe_formation, 1, 0);
      label_tactic_menu(player_formation);
      battle.foe_tactic = choose_foe_tactic();
      battle.player_tactic = player_tactic;
      apply_tactic(tactic_record(player_formation, player_tactic), 0);
      apply_tactic(tactic_record(battle.foe_formation, battle.foe_tactic), 1);
      if (run_fuzzed_steps(in, events)) {
        for (int i = 1; i < battle.unit_count && i < 32; i += 7) {
          draw_unit_orders(i);
          draw_unit_info_panel(i);
        }
        finish_land_battle();
      } else {
        write_back_foe(false);  // the battle ends as by quitting
      }
    }
  }
  free_battle_resources();
  max_unpacked_length = kMaxUnpackedLength;
  quit_requested = 0;
  reset_input_state();
  reset_display_state();
  aspect_correct = saved_aspect;
  set_event_source(nullptr);
  set_clock_source(nullptr);
  return 0;
}
