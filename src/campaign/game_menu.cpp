/*
 * Runs the game menu. It saves the screen into back_buffer, draws the menu and passes the choice
 * on to save, load, new game, about, difficulty or quit. Only a confirmed quit returns
 * kEndCampaign. Every other choice returns kContinue, including one whose failure was reported in
 * a message box.
 */
#include "campaign/game_menu.h"

#include <cstring>

#include "campaign/difficulty_menus.h"
#include "campaign/game_menu_data.h"
#include "campaign/save_description_editor.h"
#include "campaign/save_slot_picker.h"
#include "engine/archive.h"
#include "engine/boxes.h"
#include "engine/display.h"
#include "engine/ds_image.h"
#include "engine/menus.h"
#include "engine/message_box.h"
#include "engine/save_slots.h"
#include "engine/save_writer.h"
#include "engine/saved_games.h"
#include "music/music.h"

void save_game_entry() {
  uint8_t slot = choose_save_slot(kSaveSlotTitle);
  if (!is_save_slot(slot)) return;
  // No slot, or a cancelled description, ends the save without a message; only a failed write is
  // reported.
  if (!edit_save_description(slot)) return;
  if (!write_saved_game(slot)) show_message_box(ds_text(kSaveFailedText));
}

void load_game_entry() {
  uint8_t slot = choose_save_slot(kLoadSlotTitle);
  if (!is_save_slot(slot)) return;
  // A zero first byte of the slot's description marks the slot as empty, so no file is read.
  if (ds_u8(save_slot_description(slot)) == 0) {
    show_message_box(ds_text(kSlotEmptyText));
    return;
  }
  if (!load_saved_game(save_slot_file_name(slot))) show_message_box(ds_text(kLoadFailedText));
}

bool start_new_game() {
  Archive archive;
  if (!open_archive(archive, "ZELK")) return false;
  MaybeBytes member = read_archive_member(archive, kNewGameMember);
  close_archive(archive);
  // The archive is closed before the member is applied. The result is false when the archive fails
  // to open, the member cannot be read, or applying it fails.
  return member && apply_saved_game(member->data(), member->size());
}

void show_about_box() {
  restore_screen_rect(MenuDescriptor(kGameMenu).box());
  show_message_box(kAboutText);
}

GameMenuOutcome run_game_menu() {
  stop_music();
  // The screen is copied to back_buffer before the menu covers it.
  std::memcpy(back_buffer, vga_screen, kPageSize);
  draw_menu(kGameMenu, 2);
  switch (run_menu(kGameMenu)) {
    case kMenuSave: save_game_entry(); break;
    case kMenuLoad: load_game_entry(); break;
    case kMenuNewGame: start_new_game(); break;
    case kMenuAbout: show_about_box(); break;
    case kMenuDifficulty: run_difficulty_menus(); break;
    case kMenuQuit:
      if (ask_yes_no(ds_text(kQuitQuestion))) return GameMenuOutcome::kEndCampaign;
      break;
    default: break;
  }
  return GameMenuOutcome::kContinue;
}
