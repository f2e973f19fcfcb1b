/*
 * Installs the demo world the way start-up does, and loads or frees the extra sprite banks that
 * tests need. install_demo_world pairs with release_demo_world, and load_panel_banks pairs with
 * release_panel_banks. Each load opens its archive, reads one bank and closes the archive.
 */
#include "support/demo_world_fixture.h"

#include <cstring>

#include "battles/land_battle_state.h"
#include "world/strategic_map.h"
#include "engine/archive.h"
#include "engine/display.h"
#include "engine/ds_image.h"
#include "engine/message_box.h"
#include "engine/fonts.h"
#include "engine/game_files.h"
#include "engine/sprites.h"
#include "gamedata/demo_directory.h"
#include "gamedata/palette.h"
#include "support/harness.h"

namespace testing_support {

std::string install_demo_world(const std::string& name) {
  std::string dir = make_temp_dir(name);
  gamedata::write_demo_directory(dir);
  set_game_dir(dir);
  std::memcpy(ds_image, gamedata::demo_image().image().data(), kImageSize);
  Bytes palette = gamedata::demo_palette();
  set_palette_from_cmap(palette.data(), palette.size());
  Archive minit;
  // If the open fails, the bank is skipped rather than the call failing; close_archive runs either
  // way.
  if (open_archive(minit, "MINIT")) load_sprite_bank(init_sprites, minit, "INIT");
  close_archive(minit);
  select_font(kDefaultFont);
  ds_set_u16(kPromptTextPtr, kPromptText);  // as start-up does
  // The resets come last, so state left by an earlier test does not carry into this one.
  reset_map_state();
  reset_display_state();
  reset_land_battle_state();
  return dir;
}

void release_demo_world() { free_sprite_bank(init_sprites); }

void load_panel_banks() {
  Archive archive;
  // The same Archive object is reused for the second archive once the first has been closed.
  if (open_archive(archive, "MINIT")) load_sprite_bank(init2_sprites, archive, "INIT2");
  close_archive(archive);
  if (open_archive(archive, "ZELK")) load_sprite_bank(picture_layers, archive, "MMENU");
  close_archive(archive);
}

void release_panel_banks() {
  free_sprite_bank(init2_sprites);
  free_sprite_bank(picture_layers);
}

}  // namespace testing_support
