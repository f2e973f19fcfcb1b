/*
 * Runs one spectacle from start to end. It loads the arena page, the entry picture and two sprite
 * banks from the archive, and waits on the entry picture. It then lets the player hire a champion
 * and then an opponent from the six offers, and holds the fight and its settlement. The archive
 * stays open until the fighters' banks are loaded from it and is closed before the fight. Every
 * way out after a hire puts the hired records back to the free offer state.
 */
#include "arena/gladiator_games.h"

#include <algorithm>
#include <cstring>

#include "arena/arena_drawing.h"
#include "arena/arena_state.h"
#include "arena/gladiator_data.h"
#include "arena/gladiator_fight.h"
#include "arena/gladiator_hire.h"
#include "arena/gladiator_screens.h"
#include "arena/gladiator_settlement.h"
#include "engine/archive.h"
#include "engine/boxes.h"
#include "engine/clock.h"
#include "engine/display.h"
#include "engine/input.h"
#include "engine/message_box.h"
#include "engine/sprites.h"
#include "engine/text.h"
#include "music/music.h"
#include "world/campaign_state.h"

namespace {

constexpr uint32_t kEntryTicks = 431;
// The cheapest grade costs 10 (grade_price(0)), so 20 is the least that pays for two hires.
constexpr uint16_t kLowestPurse = 20;
// Below 10, no grade of the second hire can be paid for.
constexpr uint16_t kLeastLeftAfterFirstHire = 10;
constexpr int kChampionSlot = 5;
constexpr int kOpponentSlot = 3;

void show_text(uint16_t offset) { show_message_box(ds_text(offset)); }

void leave(Archive& archive) {
  free_gladiator_sets();
  close_archive(archive);
  stop_music();
}

// Waits until more than kEntryTicks ticks have passed, or until a key, a mouse button or a quit
// ends it early. frame_tick is the shared tick mark and is overwritten here.
void entry_wait() {
  text_colour = 15;
  play_music(kGamesSong);
  frame_tick = current_tick();
  while (current_tick() - frame_tick <= kEntryTicks) {
    if (present_frame() != 0 || mouse_buttons != 0 || quit_requested) break;
  }
  play_music(kSelectionSong);
}

void show_offers(Pose pose) {
  draw_gladiator_selection_screen();
  for (int k = 0; k < kOfferSlotCount; ++k) draw_gladiator_slot(k, offer_slots[k], pose);
}

// Slot 5 is the bottom row's right box and slot 3 its left one, so the champion stands right and
// the opponent left, as in the arena.
void show_pairing(int champion, int opponent) {
  play_music(kPairingSong);
  draw_gladiator_selection_screen();
  draw_text_middle(ds_text(kPairingCaption), 160, 125);
  draw_gladiator_slot(kChampionSlot, champion, Pose::kBig);
  draw_gladiator_slot(kOpponentSlot, opponent, Pose::kSmall);
}

// Each name table holds two-byte entries indexed by the record's type. Both loads are tried even
// when the first fails, and the result is true only when both banks loaded.
bool load_fighter_sets(Archive& archive, int champion, int opponent) {
  auto set_name = [](uint16_t table, int record) {
    return ds_string_at(static_cast<uint16_t>(table + 2 * gladiator(record).type()));
  };
  bool player = load_sprite_bank(player_fighter_sprites, archive, set_name(kPlayerFighterSetNames, champion));
  bool opponent_loaded =
      load_sprite_bank(opponent_fighter_sprites, archive, set_name(kOpponentFighterSetNames, opponent));
  return player && opponent_loaded;
}

void draw_arena() {
  draw_target = back_buffer;
  clear_back_buffer(0);
  draw_sprite_at(gladiator_sprites, kArenaFrame, 0, 0);
  copy_arena_strip();
  draw_target = vga_screen;
  std::memcpy(vga_screen, back_buffer, kPageSize);
}

bool fallen(const FighterState& f) { return f.health <= 0 || f.frame == kFightOverFrame; }

// The spectacle is counted and Rome's unrest is handled before the fight. The turn is recorded
// after it, even when a quit skips the settlement.
void hold_fight(int champion, int opponent) {
  draw_arena();
  init_gladiator_fighters(champion, opponent);
  draw_arena_fighters();
  play_music(kPairingSong);
  ds_set_u16(kSpectaclesHeld, static_cast<uint16_t>(ds_u16(kSpectaclesHeld) + 1));
  // Caps the chance at 10: 25 becomes 10, and 4 stays 4.
  ds_set_i8(kRomeUnrestChance, std::min<int8_t>(ds_i8(kRomeUnrestChance), 10));
  ds_set_i16(kRomeUnrestActive, 0);
  run_gladiator_fight(opponent);
  draw_target = vga_screen;
  ds_set_u16(kLastGamesTurn, turn());
  // A window closed in mid-fight, with both still standing, decides nothing.
  if (quit_requested && !fallen(fighter_player) && !fallen(fighter_opponent)) return;
  settle_gladiator_fight(champion, opponent);
  draw_target = vga_screen;
}

}  // namespace

void run_gladiator_games() {
  free_gladiator_sets();
  Archive archive;
  if (!open_archive(archive, "MGLAD")) {
    show_text(kGamesFailedText);
    return;
  }
  load_arena_page(archive);
  show_entry_picture(archive);
  // An arena_strip_rows of 0 means the arena page did not load.
  if (arena_strip_rows == 0 || !load_sprite_bank(gladiator_portraits, archive, ds_text(kPortraitSetName)) ||
      !load_sprite_bank(gladiator_sprites, archive, ds_text(kArenaSetName))) {
    free_gladiator_sets();
    close_archive(archive);
    show_text(kGamesFailedText);
    return;
  }

  entry_wait();
  // Kept so that a refund restores the treasury exactly to its value before both hires.
  const uint16_t purse = treasury();
  if (purse < kLowestPurse) {
    show_text(kTooPoorText);
    leave(archive);
    return;
  }

  draw_gladiator_selection_screen();
  draw_offers();
  for (int k = 0; k < kOfferSlotCount; ++k) draw_gladiator_slot(k, offer_slots[k], Pose::kBig);

  show_text(kFirstHirePrompt);
  const uint8_t champion = hire_gladiator(offer_slots);
  ds_set_u8(kGamesChampion, champion);
  // A cancelled hire has taken no money, so nothing is refunded.
  if (champion == kNoGladiator) {
    clear_offers();
    leave(archive);
    return;
  }
  show_offers(Pose::kSmall);
  if (treasury() < kLeastLeftAfterFirstHire) {
    show_text(kNoMoneyLeftText);
    set_treasury(purse);
    gladiator(champion).set_offer_state(kOfferFree);
    clear_offers();
    leave(archive);
    return;
  }

  show_text(kSecondHirePrompt);
  const uint8_t opponent = hire_gladiator(offer_slots);
  ds_set_u8(kGamesOpponent, opponent);
  if (opponent == kNoGladiator) {
    // The champion's price stays paid.
    gladiator(champion).set_offer_state(kOfferFree);
    clear_offers();
    leave(archive);
    return;
  }

  // Returns the records still shown to the pool; the two hired ones keep their hired state until
  // the end.
  clear_offers();
  show_pairing(champion, opponent);
  // The portraits are not drawn again, so their bank is freed before the fighters' banks are
  // loaded.
  free_sprite_bank(gladiator_portraits);
  const bool fighters_loaded = load_fighter_sets(archive, champion, opponent);
  close_archive(archive);
  if (!fighters_loaded) {
    // Nothing can be fought: both prices are given back.
    set_treasury(purse);
    gladiator(champion).set_offer_state(kOfferFree);
    gladiator(opponent).set_offer_state(kOfferFree);
    free_gladiator_sets();
    stop_music();
    show_text(kGamesFailedText);
    return;
  }
  play_music(kGamesSong);
  show_text(kBeforeFightText);

  hold_fight(champion, opponent);

  stop_music();
  show_text(kAfterFightText);
  gladiator(champion).set_offer_state(kOfferFree);
  gladiator(opponent).set_offer_state(kOfferFree);
  free_gladiator_sets();
}
