// The set-up's screens: the cards, the horse menu, the race menu with its
// preparations and betting, the procession and the track screen.
#include <algorithm>
#include <cstring>
#include <string>

#include "arena/chariot_race_setup.h"
#include "arena/race_drawing.h"
#include "arena/race_pictures.h"
#include "arena/sprite_trees.h"
#include "engine/archive.h"
#include "engine/boxes.h"
#include "engine/clock.h"
#include "engine/display.h"
#include "engine/input.h"
#include "engine/menus.h"
#include "engine/message_box.h"
#include "engine/random.h"
#include "engine/text.h"
#include "music/music.h"
#include "world/campaign_state.h"
#include "world/status_panels.h"

// Filled by build_track_path at the end of prepare_chariot_race.
TrackPath track_path;

namespace {

constexpr uint16_t kNoticeText = 0x3E02;
// menu_choice returns this when quit is requested, so every menu loop handles quit like its leave
// item.
constexpr uint8_t kLeave = 255;
constexpr size_t kSlowMessageLimit = 127;

void message(uint16_t pointer) { show_message_box(ds_string_at(pointer)); }

// Writes a treasury figure only for the drawing and then restores the stored one. The panels can
// show, say, the treasury less the wager without changing it.
void draw_panels_with(uint16_t treasury) {
  const uint16_t saved = ds_u16(kTreasury);
  ds_set_u16(kTreasury, treasury);
  draw_rank_and_treasury();
  draw_province_panel(0);
  ds_set_u16(kTreasury, saved);
}

uint32_t menu_choice(uint16_t menu) {
  const uint32_t item = run_menu(menu);
  return quit_requested ? kLeave : item;
}

bool leave_confirmed() { return quit_requested || ask_yes_no(ds_string_at(kLeaveRaceText)); }

// Loops until a horse is bought (true) or leaving is confirmed (false). Any item from kHorseGrades
// up, kLeave included, asks to leave; quit counts as confirmed without asking.
bool choose_horse() {
  draw_menu(kHorseMenu, 2);
  for (;;) {
    const uint32_t item = menu_choice(kHorseMenu);
    if (item != kLeave) draw_menu_item(kHorseMenu, static_cast<int32_t>(item), false);
    if (item < kHorseGrades) {
      if (buy_race_horse(static_cast<int>(item))) return true;
      message(kNoMoneyText);
    } else if (leave_confirmed()) {
      return false;
    }
  }
}

// Purchases spend from the treasury less the wager, so the wager can't be spent. On leaving, the
// amount spent comes off the real treasury. Example: treasury 500, wager 100, purchases of 50 give
// a less-wager figure of 350 and a treasury of 450.
void run_preparations() {
  const uint16_t saved = ds_u16(kTreasury);
  const uint16_t start = ds_u16(kTreasuryLessWager);
  ds_set_u16(kTreasury, start);
  draw_menu(kPreparationMenu, 1);
  for (;;) {
    draw_panels_with(ds_u16(kTreasury));
    const uint32_t item = menu_choice(kPreparationMenu);
    if (item < 3) {
      // Read before buying, so the slowing message uses the count from before this purchase.
      const uint8_t slowed = ds_u8(kRivalsSlowed);
      const Purchase result = buy_preparation(static_cast<int>(item));
      if (result == Purchase::no_money) {
        message(kNoMoneyText);
      } else if (result == Purchase::sold_out) {
        if (item == 0) show_message_box(ds_text(kNoMoreSlowingText));
        else message(kAlreadyBoughtText);
      } else if (item == 0) {
        // Each message pointer in kSlowRivalTexts is two bytes wide, indexed by the number of
        // rivals already slowed.
        std::string text(ds_string_at(static_cast<uint16_t>(kSlowRivalTexts + 2 * slowed)));
        text += ds_string_at(kSlowRivalTail);
        if (text.size() > kSlowMessageLimit) text.resize(kSlowMessageLimit);
        show_message_box(text);
      } else {
        message(item == 1 ? kFasterHorseText : kMoreLashesText);
      }
      draw_menu_item(kPreparationMenu, static_cast<int32_t>(item), false);
      continue;
    }
    // Any item from 3 up, or kLeave, ends the menu; kLeave is not redrawn.
    if (item != kLeave) draw_menu_item(kPreparationMenu, static_cast<int32_t>(item), false);
    const uint16_t spent = static_cast<uint16_t>(start - ds_u16(kTreasury));
    ds_set_u16(kTreasuryLessWager, ds_u16(kTreasury));
    ds_set_u16(kTreasury, static_cast<uint16_t>(saved - spent));
    return;
  }
}

void run_betting() {
  draw_menu(kBettingMenu, 1);
  for (;;) {
    // Recomputed on every pass, so the panels follow each change of wager.
    ds_set_u16(kTreasuryLessWager, static_cast<uint16_t>(ds_u16(kTreasury) - ds_u16(kWager)));
    draw_panels_with(ds_u16(kTreasuryLessWager));
    fill_clipped(26, 10, 150, 145, std::min<int>(clip_bottom, 180));
    draw_text_middle(bet_line(), 78, 150);
    const uint32_t item = menu_choice(kBettingMenu);
    if (item == kLeave) return;
    draw_menu_item(kBettingMenu, static_cast<int32_t>(item), false);
    // Items 0 to 2 change the wager; any higher item leaves.
    if (item > 2) return;
    change_wager(static_cast<int>(item));
  }
}

// The race menu: true starts the race.
bool run_race_menu() {
  for (;;) {
    ds_set_u16(kTreasuryLessWager, static_cast<uint16_t>(ds_u16(kTreasury) - ds_u16(kWager)));
    draw_panels_with(ds_u16(kTreasuryLessWager));
    draw_menu(kRaceMenu, 1);
    const uint32_t item = menu_choice(kRaceMenu);
    if (item == 0) {
      // The race starts at once with a wager or with nothing left to bet; otherwise the player
      // must confirm racing without a bet.
      if (ds_u16(kWager) != 0 || ds_u16(kTreasuryLessWager) == 0) return true;
      if (ask_yes_no(ds_text(kRaceWithoutBetText))) return true;
    } else if (item == 1) {
      run_preparations();
    } else if (item == 2) {
      run_betting();
    } else if (leave_confirmed()) {
      return false;
    }
    // A quit raised inside a submenu ends the race menu as a refusal.
    if (quit_requested) return false;
  }
}

void release_until_up() {
  while (!quit_requested && mouse_buttons != 0) present_with_cursor();
}

// A single chariot slides left 6 pixels a step from x 325. The step that goes below 57 is drawn
// but not waited on. The chariot then jiggles between 54 and 55 on body frames 12/13 until a key,
// button or quit; there is no step limit.
void run_procession() {
  play_music(2);
  show_race_backdrop();
  bool ended = quit_requested;
  for (int x = 331 - 6, f = 0; !ended; x -= 6, f = (f + 1) & 3) {
    frame_tick = current_tick();
    draw_race_banner();
    draw_parade_chariot(0, x, f);
    if (x < 57) break;
    ended = show_parade_step();
  }
  for (int p = 62, f = 0; !ended;) {
    frame_tick = current_tick();
    draw_race_banner();
    draw_parade_chariot(0, p - 8, f + 4);
    ended = show_parade_step();
    if (random_raw() < 2622) {
      p = p == 62 ? 63 : 62;
      f ^= 1;
    }
  }
  draw_target = vga_screen;
  stop_music();
  release_until_up();
}

}  // namespace

// Also frees the race pictures; free_race_pictures returns early when they are not loaded.
void release_race_banks() {
  free_sprite_bank(race_banks.crash_sprites);
  free_sprite_bank(race_banks.lap_markers);
  free_sprite_bank(race_banks.race_sprites);
  race_banks.header = SpriteImage();
  free_race_pictures();
}

// Required banks and the header end preparation with false when missing; the crash bank and the
// race pictures may fail. Any failure, refusal of a horse or leaving the race menu releases every
// bank before returning false.
bool prepare_chariot_race() {
  ds_set_u16(kRaceFrame, 0);
  Archive archive;
  if (!open_archive(archive, "MRACE")) return false;
  const bool sprites = load_sprite_bank(race_banks.race_sprites, archive, ds_text(kRaceSpritesName));
  const bool markers = load_sprite_bank(race_banks.lap_markers, archive, ds_text(kLapMarkerName));
  load_sprite_bank(race_banks.crash_sprites, archive, ds_text(kCrashSpritesName));
  if (!sprites || !markers) {
    close_archive(archive);
    release_race_banks();
    return false;
  }
  for (int i = 0; i < kChariotCount; ++i) {
    int counter = 0;
    // The counter starts at 0 for each chariot's tree.
    init_sprite_tree(chariot_word(kChariotTrees, i), chariot_word(kTreeSpriteBases, i), counter);
  }
  // The result is ignored; race_pictures_loaded later decides whether the procession runs.
  load_race_pictures(archive);
  const bool header = load_sprite(race_banks.header, archive, ds_text(kHeaderName));
  close_archive(archive);
  if (!header) {
    release_race_banks();
    return false;
  }
  draw_target = vga_screen;
  draw_race_header();
  draw_race_rivals();
  // Cards for the teams numbered below the player's chariot; the player's card follows once a
  // horse is bought.
  for (int team = 0; team < kPlayerChariot; ++team) draw_rival_team_card(team);
  Chariot(kPlayerChariot).set_driver(kPlayerDriver);
  if (!choose_horse()) {
    release_race_banks();
    return false;
  }
  // Blanks the card area in colour 17 before the player's card is drawn over it.
  draw_colour = 17;
  fill_clipped(17, 6, 89, 157, std::min<int>(clip_bottom, 199));
  draw_rival_team_card(kPlayerChariot);
  show_message_box(ds_text(kNoticeText));
  draw_race_header();
  place_chariots_on_grid();
  // Wager and preparations start from zero for each race.
  ds_set_u16(kTreasuryLessWager, ds_u16(kTreasury));
  ds_set_u16(kWager, 0);
  ds_set_u8(kRivalsSlowed, 0);
  ds_set_u16(kSpeedBought, 0);
  ds_set_u16(kLashesBought, 0);
  if (quit_requested || !run_race_menu()) {
    release_race_banks();
    return false;
  }
  // The wager is taken only once the race really starts.
  ds_set_u16(kTreasury, static_cast<uint16_t>(ds_u16(kTreasury) - ds_u16(kWager)));
  if (race_pictures_loaded) run_procession();
  draw_track_screen();
  // Later drawing into back_buffer starts from the finished track screen.
  std::memcpy(back_buffer, vga_screen, kPageSize);
  warp_pointer_to_middle();
  ds_set_u16(kRaceMousePrevX, 160);
  ds_set_u16(kRaceMousePrevY, 100);
  // The header is not needed once the track screen is drawn.
  race_banks.header = SpriteImage();
  build_track_path(track_path);
  // Fills rows 61 to 170 inclusive, 110 rows, with colour 17.
  std::memset(back_buffer + 61 * kScreenWidth, 17, static_cast<size_t>(170 - 61 + 1) * kScreenWidth);
  draw_target = vga_screen;
  // Counted only for a race that actually starts.
  ds_set_u16(kSpectaclesHeld, static_cast<uint16_t>(ds_u16(kSpectaclesHeld) + 1));
  ds_set_u16(kRacesHeld, static_cast<uint16_t>(ds_u16(kRacesHeld) + 1));
  return true;
}
