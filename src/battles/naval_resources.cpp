// The naval battle's pictures, sprite sets and hull tables.
#include <algorithm>

#include "battles/naval_state.h"
#include "engine/archive.h"
#include "engine/bytes.h"
#include "engine/display.h"
#include "music/music.h"

namespace {

// Loads one sprite set by the member name whose text lies at the given offset; the result says
// whether the load worked.
bool load_set(SpriteBank& set, const Archive& archive, uint16_t name_at) {
  return load_sprite_bank(set, archive, ds_text(name_at));
}

}  // namespace

bool load_navl_members(const Archive& navl) {
  load_raw_picture(navl, ds_text(kSeaPictureName));
  bool ok = load_set(naval_oars_low, navl, kOarsLowName);
  ok &= load_set(naval_oars_high, navl, kOarsHighName);
  return ok;
}

bool load_mnaval_members(const Archive& mnaval) {
  bool ok = load_set(naval_effects, mnaval, kEffectsName);
  ok &= load_set(naval_boarding, mnaval, kBoardingName);
  uint8_t ct = computer_ship().type(), pt = player_ship().type();
  // The computer's hull set is always loaded. The player's is loaded only when its type differs;
  // otherwise naval_hulls_shared makes both ships draw from the computer's set. Names come from a
  // u16 offset table, two bytes per type.
  ok &= load_sprite_bank(naval_hull_sets[kComputerShip], mnaval, ds_string_at(static_cast<uint16_t>(kHullSetNames + 2 * ct)));
  if (pt != ct)
    ok &= load_sprite_bank(naval_hull_sets[kPlayerShip], mnaval, ds_string_at(static_cast<uint16_t>(kHullSetNames + 2 * pt)));
  else
    naval_hulls_shared = true;
  MaybeBytes tables = read_archive_member(mnaval, ds_text(kHullTablesName));
  const bool shapes = tables && set_hull_shapes(std::move(*tables));
  // A missing tables member fails only through ok. A present but too short one is also reported.
  if (tables && !shapes) report_unusable_member(mnaval, ds_text(kHullTablesName), "shorter than its tables");
  ok &= shapes;
  // The result is ignored, so a missing intro never fails the load.
  load_set(naval_intro, mnaval, kIntroName);  // the intro can do without
  return ok;
}

bool load_naval_resources() {
  stop_music();
  free_naval_resources();
  bool ok = false;
  Archive navl;
  if (open_archive(navl, "NAVL")) {
    ok = load_navl_members(navl);
    close_archive(navl);
  }
  Archive mnaval;
  draw_target = vga_screen;
  // While MNAVAL loads, the screen shows back_buffer's current contents.
  std::copy(back_buffer, back_buffer + kPageSize, vga_screen);
  if (open_archive(mnaval, "MNAVAL")) {
    ok &= load_mnaval_members(mnaval);
    close_archive(mnaval);
  } else {
    // ok is true only if NAVL opened and both member loads succeeded.
    ok = false;
  }
  play_music(kNavalSong);
  // On failure every set is freed, but the naval song keeps playing.
  if (!ok) free_naval_resources();
  return ok;
}
