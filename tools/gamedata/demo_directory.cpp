/*
 * Assembles the demo game's directory. demo_image runs every section writer over one ImageBuilder,
 * each adding its own tables and texts to the shared data-segment image. write_demo_directory
 * writes that image out with write_ovl. It then fills one ArchiveBuilder per archive from the
 * matching add_*_members helpers and writes each one under its archive name. ZELK also gets the
 * palette and a new-game member taken from the image.
 */
#include "gamedata/demo_directory.h"

#include "gamedata/archive_writer.h"
#include "gamedata/demo/display.h"
#include "gamedata/demo/campaign_loop.h"
#include "gamedata/demo/campaign_start.h"
#include "gamedata/demo/menus.h"
#include "gamedata/demo/world.h"
#include "gamedata/demo/game_menu.h"
#include "gamedata/demo/gladiators.h"
#include "gamedata/demo/end_of_turn.h"
#include "gamedata/demo/ending.h"
#include "gamedata/demo/fleet_orders.h"
#include "gamedata/demo/fleets_and_taxes.h"
#include "gamedata/demo/hordes.h"
#include "gamedata/demo/province_screen.h"
#include "gamedata/demo/land_battle.h"
#include "gamedata/demo/legions.h"
#include "gamedata/demo/intro.h"
#include "gamedata/demo/province_panels.h"
#include "gamedata/font_builder.h"
#include "gamedata/demo/move_order.h"
#include "gamedata/demo/music.h"
#include "gamedata/demo/naval_battle.h"
#include "gamedata/demo/talks.h"
#include "gamedata/demo/chariot_race.h"
#include "gamedata/ovl_writer.h"
#include "gamedata/palette.h"

namespace gamedata {

// Each call starts from an empty builder, so every caller gets a freshly built image rather than a
// shared one.
ImageBuilder demo_image() {
  ImageBuilder image;
  write_display_tables(image);
  write_demo_fonts(image);
  write_demo_menus(image);
  add_demo_song_table(image);
  write_demo_world(image);
  write_demo_campaign_start(image);
  write_demo_game_menus(image);
  write_demo_loop_texts(image);
  write_demo_rules(image);
  write_demo_hordes(image);
  write_demo_naval_tables(image);
  write_demo_move_texts(image);
  write_demo_fleet_order_texts(image);
  write_demo_talks(image);
  write_demo_province_panels(image);
  write_demo_fleets_and_taxes(image);
  write_demo_province_screen(image);
  write_demo_legions(image);
  write_demo_land_battle(image);
  write_demo_intro_texts(image);
  write_demo_ending_texts(image);
  write_demo_gladiators(image);
  write_demo_chariot_race(image);
  return image;
}

void write_demo_directory(const std::string& directory) {
  // The overlay takes its image from a first call of demo_image; the directory must already exist.
  write_ovl(directory, demo_image().image());

  ArchiveBuilder zelk;
  // The palette is added as a stored member named "cmap.bin", ahead of the display and music
  // members.
  zelk.add_stored("cmap.bin", demo_palette());
  add_display_members(zelk);
  add_demo_music_members(zelk);
  // The new-game member is built from a second, separate image. It agrees with the overlay's only
  // while every writer stays deterministic, as the header requires.
  add_new_game_member(zelk, demo_image().image());
  zelk.write(directory, "ZELK");

  ArchiveBuilder minit;
  add_start_up_banks(minit);
  add_intro_members(minit);
  minit.write(directory, "MINIT");

  ArchiveBuilder mmap;
  add_map_members(mmap);
  mmap.write(directory, "MMAP");

  ArchiveBuilder mglad;
  add_gladiator_members(mglad);
  mglad.write(directory, "MGLAD");

  ArchiveBuilder navl, mnaval;
  add_navl_members(navl);
  add_mnaval_members(mnaval);
  navl.write(directory, "NAVL");
  mnaval.write(directory, "MNAVAL");

  ArchiveBuilder batl;
  add_land_battle_members(batl);
  batl.write(directory, "BATL");
  ArchiveBuilder mnego;
  add_talks_members(mnego);
  mnego.write(directory, "MNEGO");

  ArchiveBuilder mrace;
  add_mrace_members(mrace);
  mrace.write(directory, "MRACE");
}

}  // namespace gamedata
