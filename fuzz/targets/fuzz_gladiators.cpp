#include <array>
#include <cstring>
#include <string_view>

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
#include "fuzz_small_sprites.h"
#include "fuzz_targets.h"
#include "gamedata/archive_writer.h"
#include "gamedata/demo/gladiators.h"
#include "gamedata/demo_directory.h"

namespace {

// One input's time is bounded: the fight has room for a blow and a whole
// fall after it, the settlement for the walk past the fallen and the verdict;
// then the window closes.
constexpr uint32_t kFightTicks = 480;
constexpr uint32_t kSettlementTicks = 320;

// Held keys from the input; a key press every few ticks so that boxes end;
// the window closed at the deadline; and, once in the fight, a blow that
// sets either fighter's health, so that falls come within the budget.
class ArenaEvents final : public EventSource {
 public:
  bool poll(SDL_Event& event) override {
    const uint32_t now = current_tick();
    if (now >= deadline) {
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
    if (blow_armed && now >= blow_tick) {
      if (blow_flags & 1) fighter_player.health = player_health;
      if (blow_flags & 2) fighter_opponent.health = opponent_health;
      blow_armed = false;
    }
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
  uint32_t deadline = 0;
  std::array<uint8_t, 8> keys{};
  std::array<Uint8, SDL_NUM_SCANCODES> held{};
  bool blow_armed = false;
  uint8_t blow_flags = 0;
  uint32_t blow_tick = 0;
  int8_t player_health = 0, opponent_health = 0;
  uint32_t last_ = UINT32_MAX;
  bool space_typed_ = false;
};

constexpr std::string_view kSetNames[4] = {"GPRT", "GLADS", "PGLA", "OGLB"};
SpriteBank* const kSets[4] = {&gladiator_portraits, &gladiator_sprites, &player_fighter_sprites,
                              &opponent_fighter_sprites};

// Small stand-ins for the demo's four sprite sets: the sets are not what is
// fuzzed here.
void load_small_sets() {
  static bool loaded = false;
  if (loaded && gladiator_sprites.frame_count() > 0) return;
  gamedata::ArchiveBuilder demo;
  gamedata::add_gladiator_members(demo);
  Archive demo_archive;
  if (!open_archive_from_bytes(demo_archive, demo.dir_bytes(), demo.dat_bytes())) return;
  Archive archive;
  if (!open_small_stand_ins(archive, demo_archive, {kSetNames[0], kSetNames[1], kSetNames[2], kSetNames[3]})) return;
  for (int k = 0; k < 4; ++k) load_sprite_bank(*kSets[k], archive, kSetNames[k]);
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
  load_small_sets();

  // The generator, the keys, the two records, the blow, an arena picture,
  // then patches of the image anywhere (records, frame tables, layout, texts).
  FuzzInput in(data, size);
  seed_random(in.u16() | (static_cast<uint64_t>(in.u16()) << 16));
  for (uint8_t& k : events.keys) k = in.u8();
  const uint8_t champion = in.u8(), opponent = in.u8();
  events.blow_flags = in.u8();
  const uint32_t blow_after = 2u * in.u8();
  events.player_health = static_cast<int8_t>(in.u8());
  events.opponent_health = static_cast<int8_t>(in.u8());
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

  events.deadline = kFightTicks;
  draw_gladiator_selection_screen();
  draw_offers();
  for (int k = 0; k < kOfferSlotCount; ++k) {
    draw_gladiator_slot(k, offer_slots[k], k % 2 ? Pose::kBig : Pose::kSmall);
    write_grade_labels(offer_slots[k]);
  }
  draw_gladiator_slot(5, champion, Pose::kBig);
  clear_offers();
  init_gladiator_fighters(champion, opponent);
  events.blow_tick = current_tick() + blow_after;
  events.blow_armed = true;
  run_gladiator_fight(opponent);
  events.blow_armed = false;
  quit_requested = 0;
  events.deadline = current_tick() + kSettlementTicks;
  settle_gladiator_fight(champion, opponent);

  quit_requested = 0;
  set_event_source(nullptr);
  set_clock_source(nullptr);
  return 0;
}
