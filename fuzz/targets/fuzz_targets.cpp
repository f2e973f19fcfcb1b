/*
 * Lists every fuzz body under the name a driver selects it by, in one static table that lasts for
 * the whole run.
 */
#include "fuzz_targets.h"

const FuzzTarget* fuzz_targets(size_t& count) {
  static const FuzzTarget targets[] = {
      {"archive", fuzz_archive},
      {"lzss", fuzz_lzss},
      {"sprites", fuzz_sprites},
      {"saved_game", fuzz_saved_game},
      {"text", fuzz_text},
      {"music", fuzz_music},
      {"menu", fuzz_menu},
      {"campaign", fuzz_campaign},
      {"naval", fuzz_naval},
      {"land_battle", fuzz_land_battle},
      {"talks", fuzz_talks},
      {"legions", fuzz_legions},
      {"province_screen", fuzz_province_screen},
      {"story", fuzz_story},
      {"gladiators", fuzz_gladiators},
      {"race", fuzz_race},
  };
  // The count is taken from the array itself, so adding a row needs no other change here.
  count = sizeof targets / sizeof targets[0];
  return targets;
}
