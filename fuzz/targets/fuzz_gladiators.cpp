#include <array>
#include <cstring>

#include "arena/arena_state.h"
#include "arena/gladiator_data.h"
#include "arena/gladiator_fight.h"
#include "arena/gladiator_hire.h"
#include "arena/gladiator_screens.h"
#include "arena/gladiator_settlement.h"
#include "engine/archive.h"
#include "engine/clock.h"
#include "engine/display.h"
#include "engine/ds_image.h"
#include "engine/events.h"
#include "engine/fonts.h"
#include "engine/input.h"
#include "engine/random.h"
#include "fuzz_input.h"
#include "fuzz_targets.h"
#include "gamedata/archive_writer.h"
#include "gamedata/demo/gladiators.h"
#include "gamedata/demo_directory.h"

namespace {

// Held keys from the input; a key press every few ticks so that boxes end;
// the window closed after a budget of ticks so that every fight ends.
class ArenaEvents final : public EventSource {
 public:
  bool poll(SDL_Event& event) override {
    const uint32_t now = current_tick();
    if (now >= kBudget) {
      event = SDL_Event{};
      event.type = SDL_QUIT;
      return true;
    }
    if (now == last_) {
      if (!space_typed_) return false;
      space_typed_ = false;  // the text of the press, in the same drain
      event = SDL_Event{};
      event.type = SDL_TEXTINPUT;
      event.text.text[0] = ' ';
      return true;
    }
    last_ = now;
    held.fill(0);
    const uint8_t mask = keys[now / 16 % keys.size()];
    held[SDL_SCANCODE_RIGHT] = mask & 1;
    held[SDL_SCANCODE_LEFT] = (mask >> 1) & 1;
    held[SDL_SCANCODE_DOWN] = (mask >> 2) & 1;
    held[SDL_SCANCODE_UP] = (mask >> 3) & 1;
    if (now % 8 != 0) return false;
    event = SDL_Event{};
    event.type = SDL_KEYDOWN;
    event.key.keysym.sym = SDLK_SPACE;
    space_typed_ = true;
    return true;
  }
  const Uint8* keyboard_state() override { return held.data(); }
  static constexpr uint32_t kBudget = 1500;
  std::array<uint8_t, 8> keys{};
  std::array<Uint8, SDL_NUM_SCANCODES> held{};
  uint32_t last_ = UINT32_MAX;
  bool space_typed_ = false;
};

// The demo's sprite sets, loaded once: they are not what is fuzzed here.
void load_demo_sets() {
  static bool loaded = false;
  if (loaded && gladiator_sprites.frame_count() > 0) return;
  gamedata::ArchiveBuilder mglad;
  gamedata::add_gladiator_members(mglad);
  Archive archive;
  if (!open_archive_from_bytes(archive, mglad.dir_bytes(), mglad.dat_bytes())) return;
  load_sprite_bank(gladiator_portraits, archive, "GPRT");
  load_sprite_bank(gladiator_sprites, archive, "GLADS");
  load_sprite_bank(player_fighter_sprites, archive, "PGLA");
  load_sprite_bank(opponent_fighter_sprites, archive, "OGLB");
  loaded = true;
}

}  // namespace

int fuzz_gladiators(const uint8_t* data, size_t size) {
  static VirtualClock clock;
  clock.now_ms = 0;
  set_clock_source(&clock);
  start_tick_clock();
  ArenaEvents events;
  set_event_source(&events);
  quit_requested = 0;
  draw_target = vga_screen;
  static const Bytes demo = gamedata::demo_image().image();
  std::memcpy(ds_image, demo.data(), kImageSize);
  select_font(kDefaultFont);
  load_demo_sets();

  // The generator, the keys, the two records, an arena picture, then patches
  // of the image anywhere (records, frame tables, layout, texts).
  FuzzInput in(data, size);
  seed_random(in.u16() | (static_cast<uint64_t>(in.u16()) << 16));
  for (uint8_t& k : events.keys) k = in.u8();
  const uint8_t champion = in.u8(), opponent = in.u8();
  Bytes picture = in.piece();
  while (in.remaining() >= 3) {
    uint16_t at = in.u16();
    Bytes patch = in.take(in.u8() % 32);
    ds_write(at, patch.data(), patch.size());
  }

  gamedata::ArchiveBuilder arena;
  arena.add_stored(kArenaBottomMember, picture);
  Archive archive;
  if (open_archive_from_bytes(archive, arena.dir_bytes(), arena.dat_bytes())) load_arena_page(archive);

  draw_gladiator_selection_screen();
  draw_offers();
  for (int k = 0; k < kOfferSlotCount; ++k) {
    draw_gladiator_slot(k, offer_slots[k], k % 2 ? Pose::kBig : Pose::kSmall);
    write_grade_labels(offer_slots[k]);
  }
  draw_gladiator_slot(5, champion, Pose::kBig);
  clear_offers();
  init_gladiator_fighters(champion, opponent);
  run_gladiator_fight(opponent);
  quit_requested = 0;
  settle_gladiator_fight(champion, opponent);

  quit_requested = 0;
  set_event_source(nullptr);
  set_clock_source(nullptr);
  return 0;
}
