/*
 * Prepares each fight test with a fresh copy of the demo's data image, the default font, the
 * start-up sprite bank (the cursor), cleared arena state and the generator seeded with 7; TearDown
 * clears the state again and frees the bank. fighters writes grades and style into records 0 and 1
 * before init_gladiator_fighters reads them. next_draw searches seeds for a wanted first draw.
 */
#include "fight_fixture.h"

#include <cstring>

#include "arena/gladiator_fight.h"
#include "engine/ds_image.h"
#include "engine/fonts.h"
#include "engine/random.h"
#include "engine/archive.h"
#include "engine/sprites.h"
#include "gamedata/demo/display.h"
#include "gamedata/demo_directory.h"

namespace testing_support {

void FightFixture::SetUp() {
  // Built once per test program and copied afresh in every SetUp, so whatever a test writes into
  // ds_image never reaches the next test.
  static const Bytes demo = gamedata::demo_image().image();
  std::memcpy(ds_image, demo.data(), kImageSize);
  select_font(kDefaultFont);
  // The cursor, which the screens that wait for input show.
  gamedata::ArchiveBuilder minit;
  gamedata::add_start_up_banks(minit);
  Archive archive;
  if (open_archive_from_bytes(archive, minit.dir_bytes(), minit.dat_bytes()))
    load_sprite_bank(init_sprites, archive, "INIT");
  reset_arena_state();
  seed_random(7);
}

void FightFixture::TearDown() {
  reset_arena_state();
  free_sprite_bank(init_sprites);
}

void FightFixture::fighters(uint8_t champion_grade, uint8_t opponent_grade, uint8_t opponent_style) {
  gladiator(0).set_grade(champion_grade);
  gladiator(1).set_grade(opponent_grade);
  gladiator(1).set_style(opponent_style);
  init_gladiator_fighters(0, 1);
}

void FightFixture::next_draw(const std::function<bool(uint16_t)>& wanted) {
  for (uint32_t seed = 1;; ++seed) {
    seed_random(seed);
    if (wanted(random_raw())) {
      // The probe draw advanced the generator, so seeding again with the same seed puts it back,
      // and the code under test then makes that same draw first.
      seed_random(seed);
      return;
    }
  }
}

}  // namespace testing_support
