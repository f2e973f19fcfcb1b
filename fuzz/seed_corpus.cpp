#include "seed_corpus.h"

#include <string>

#include "gamedata/archive_writer.h"
#include "gamedata/demo_directory.h"
#include "gamedata/demo/display.h"
#include "gamedata/demo/save_blocks.h"
#include "gamedata/driver_builder.h"
#include "gamedata/lzss_encoder.h"
#include "gamedata/menu_builder.h"
#include "gamedata/phrase_builder.h"
#include "gamedata/demo/talks.h"
#include "gamedata/picture_builder.h"
#include "gamedata/record_fields.h"
#include "gamedata/save_builder.h"
#include "gamedata/song_builder.h"
#include "gamedata/sprite_builder.h"
#include "gamedata/demo/land_battle.h"
#include "arena/chariot_race_state.h"
#include "arena/gladiator_data.h"
#include "world/campaign_state.h"
#include "campaign/ending.h"
#include "campaign/story_screens.h"
#include "engine/fonts.h"
#include "engine/saved_games.h"

namespace {

void put_u16(Bytes& b, unsigned v) {
  b.push_back(static_cast<uint8_t>(v));
  b.push_back(static_cast<uint8_t>(v >> 8));
}

void append(Bytes& b, const Bytes& more) { b.insert(b.end(), more.begin(), more.end()); }

Bytes archive_input(const gamedata::ArchiveBuilder& archive) {
  Bytes in;
  Bytes dir = archive.dir_bytes();
  put_u16(in, static_cast<unsigned>(dir.size()));
  append(in, dir);
  append(in, archive.dat_bytes());
  return in;
}

}  // namespace

std::vector<std::pair<std::string, Bytes>> fuzz_seeds() {
  std::vector<std::pair<std::string, Bytes>> seeds;
  const Bytes image = gamedata::demo_image().image();

  gamedata::ArchiveBuilder zelk;
  zelk.add_stored("cmap.bin", Bytes(48, 0x21));
  zelk.add_packed("text.lzw", Bytes(200, 0x20));
  seeds.push_back({"archive", archive_input(zelk)});

  Bytes band = gamedata::raw_picture("SEED", 3);
  band.resize(3000);  // a band of the picture: small seeds keep each run fast
  seeds.push_back({"lzss", gamedata::pack_member(band)});

  gamedata::ArchiveBuilder pictures;
  gamedata::Picture cursor = gamedata::demo_cursor();
  gamedata::add_picture(pictures, "pic.vtp", cursor, true);
  gamedata::SpriteBankBuilder bank;
  bank.add_frame(cursor);
  bank.add_frame(gamedata::Picture(7, 5, 3));
  bank.add_to(pictures, "B", true);
  pictures.add_stored("raw.lzw", Bytes(1000, 9));
  Bytes sprites = {0, 30, 0, 40, 0, 99};
  append(sprites, archive_input(pictures));
  seeds.push_back({"sprites", sprites});

  Bytes saved;
  const size_t table_size = (gamedata::demo_save_blocks().size() + 1) * kSaveBlockEntrySize;
  put_u16(saved, static_cast<uint16_t>(table_size));
  saved.insert(saved.end(), image.begin() + kSaveBlockTable, image.begin() + kSaveBlockTable + table_size);
  saved.insert(saved.end(), image.begin() + kSaveTag, image.begin() + kSaveTag + 4);
  append(saved, gamedata::build_saved_game(image));
  seeds.push_back({"saved_game", saved});

  Bytes text(image.begin() + kDefaultFont, image.begin() + kDefaultFont + kFontRecordSize);
  uint16_t tables = static_cast<uint16_t>(image[kDefaultFont] | (image[kDefaultFont + 1] << 8));
  put_u16(text, tables);
  put_u16(text, 3000);
  text.insert(text.end(), image.begin() + tables, image.begin() + tables + 3000);
  put_u16(text, 10);
  put_u16(text, 70);
  put_u16(text, 15);
  text.push_back(0);
  const char* sample = "Roma \xC3\xA9t\xC3\xA9 \xC2\xA9 SPQR\nCaesar";
  text.insert(text.end(), sample, sample + std::char_traits<char>::length(sample));
  seeds.push_back({"text", text});

  Bytes music;
  Bytes driver = gamedata::demo_driver_image();
  put_u16(music, static_cast<unsigned>(driver.size()));
  append(music, driver);
  append(music, gamedata::demo_song(gamedata::demo_song_names().front()));
  seeds.push_back({"music", music});

  // A menu whose descriptor, items and texts all lie in 0x2000..0x23FF.
  gamedata::ImageBuilder menu_image(0x2200, 0x2400);
  gamedata::MenuSpec spec;
  spec.box = {100, 60, 220, 140};
  spec.text_colour = 15;
  spec.title = "LEGION";
  spec.items = gamedata::stacked_items({"RAISE", "MOVE", "REPORT"}, "RMP", 8, 16, 100, 12, 14);
  spec.items[1].disabled = true;
  gamedata::write_menu(menu_image, 0x2000, spec, 0x2100);
  Bytes menu;
  put_u16(menu, 0x2000);
  put_u16(menu, 0x2000);
  put_u16(menu, 0x400);
  menu.insert(menu.end(), menu_image.image().begin() + 0x2000, menu_image.image().begin() + 0x2400);
  menu.push_back(0);
  for (int p : {150, 80, 130, 100, 0, 0, 319, 199}) put_u16(menu, static_cast<unsigned>(p));
  seeds.push_back({"menu", menu});

  // A seed, then patches: the treasury, a province's unrest, a legion's fleet.
  Bytes campaign = {0x39, 0x30, 0x05, 0x00};
  put_u16(campaign, kTreasury);
  campaign.push_back(2);
  put_u16(campaign, 60000);
  put_u16(campaign, gamedata::field_at(Province(4), Province::unrest_at));
  campaign.push_back(1);
  campaign.push_back(95);
  put_u16(campaign, gamedata::field_at(Army(1), Army::fleet_at));
  campaign.push_back(1);
  campaign.push_back(6);
  put_u16(campaign, kTurn);  // the hordes' turns
  campaign.push_back(2);
  put_u16(campaign, 9);
  seeds.push_back({"campaign", campaign});

  // A seed, the held keys, the champion and his opponent, a blow, the arena's lower
  // picture, then patches: the opponent's style and a frame record.
  Bytes gladiators = {0x21, 0x43, 0x65, 0x07};
  for (uint8_t k : {2, 2, 10, 6, 2, 4, 8, 1}) gladiators.push_back(k);
  gladiators.push_back(0);
  gladiators.push_back(2);
  for (uint8_t blow : {2, 100, 0, 0}) gladiators.push_back(blow);  // the opponent down after 200 ticks
  gamedata::Picture sand(32, 8, 11);
  Bytes sand_member = gamedata::picture_member(sand);
  put_u16(gladiators, static_cast<unsigned>(sand_member.size()));
  append(gladiators, sand_member);
  put_u16(gladiators, static_cast<unsigned>(kGladiatorRecords + kGladiatorRecordSize * 2 + 6));
  gladiators.push_back(1);
  gladiators.push_back(3);
  seeds.push_back({"gladiators", gladiators});

  // A seed: flags 5 make both ships type 1 (the demo's Medium) and keep the
  // demo's hull tables; one patch (the naval difficulty), then keys: full
  // speed ahead, a missile, a grapple, turns to both sides; bit 7 lets a pass
  // draw (the start, the missile's flight and the grapple's swing).
  Bytes naval = {0x39, 0x30, 0x05, 0x00, 0x05, 1};
  put_u16(naval, kDifficultyLevels + 3);
  naval.push_back(1);
  naval.push_back(2);
  for (int pass = 0; pass < 160; ++pass) {
    int keys = pass < 40 ? 4 : pass == 60 ? 16 : pass == 90 ? 32 : pass % 7 == 0 ? 1 : pass % 11 == 0 ? 2 : 0;
    bool draw = pass == 3 || pass == 66 || (pass >= 90 && pass < 100);
    naval.push_back(static_cast<uint8_t>(keys | (draw ? 128 : 0)));
  }
  seeds.push_back({"naval", naval});

  // Seed, Germania's natives, triple line and advance, a legion, the demo's
  // tactics stored, the sets from the cache; one patch of the blow factors.
  // Then the steps: a frame, and pauses: a unit clicked and sent to attack,
  // a unit dragged, the orders shown, all units retreat.
  Bytes land_battle = {0x21, 0x43, 0x65, 0x87, 3, 255, 0, 0};
  put_u16(land_battle, 3000);
  put_u16(land_battle, 400);
  land_battle.push_back(0);
  land_battle.push_back(0);
  Bytes tactics = gamedata::demo_tactics_table();
  put_u16(land_battle, static_cast<unsigned>(tactics.size()));
  land_battle.insert(land_battle.end(), tactics.begin(), tactics.end());
  land_battle.push_back(1);
  put_u16(land_battle, 8);  // the battle tables' start + 8: blow factors
  land_battle.push_back(4);
  for (uint8_t f : {30, 20, 10, 5}) land_battle.push_back(f);
  constexpr uint8_t kKeyM = 2 << 3, kKeyX = 6 << 3, kKeyD = 1 << 3, kKeyS = 0;
  constexpr uint8_t kOnUnit = 1, kNearCells = 4, kRelease = 5, kOnButton = 7;
  const Bytes steps = {0x40, 0, 0, 0x80 | 3, static_cast<uint8_t>(kOnUnit | (2 << 3)), kKeyM, kKeyX, kKeyD,
                       0, 0x80 | 5, static_cast<uint8_t>(kOnUnit | (5 << 3)), static_cast<uint8_t>(kNearCells | (6 << 3)),
                       static_cast<uint8_t>(kNearCells | (7 << 3)), kRelease, kKeyD, kKeyD,
                       0x80 | 2, kKeyS, kKeyX, kKeyD, 0, 0, 0x80 | 1, static_cast<uint8_t>(kOnButton | (3 << 3)), kKeyX};
  append(land_battle, steps);
  seeds.push_back({"land_battle", land_battle});
  // Gallia with its own phrases, a short scout member, then Peace, Gifts and
  // keys through the pauses and prompts.
  Bytes talks = {0x39, 0x30, 0x05, 0x00, 4, 0};
  const Bytes phrases = gamedata::phrase_table(gamedata::demo_phrases(4));
  put_u16(talks, static_cast<unsigned>(phrases.size()));
  append(talks, phrases);
  const Bytes scout = gamedata::phrase_table({"The scouts are back.", "They saw camps."});
  put_u16(talks, static_cast<unsigned>(scout.size()));
  append(talks, scout);
  append(talks, {0, 13, 8, 13, 13, 13});
  seeds.push_back({"talks", talks});
  // Etruria with a legion's type beyond the tables, then the menu: a raise
  // of each kind with its messages, a reinforcement, an upgrade, the report.
  Bytes legions = {0x13, 0x57, 0x24, 0x68, 13, 1};
  put_u16(legions, static_cast<unsigned>(Army(1).offset() + Army::type_at));
  legions.push_back(1);
  legions.push_back(7);
  append(legions, {0, 6, 13, 13, 0, 7, 13, 13, 1, 13, 13, 3, 13, 13, 4, 13, 13, 12, 5});
  seeds.push_back({"legions", legions});
  // Rome with a free fleet slot still holding ships, then the screen: both tax
  // menus, the games refused, a fleet bought and returned, the report, the
  // legion menu, the race and the gladiator games asked for, and leave.
  Bytes province_screen = {0x31, 0x42, 0x53, 0x64, 0, 1};
  put_u16(province_screen, static_cast<unsigned>(Fleet(2).offset() + Fleet::ships_at));
  province_screen.push_back(6);
  append(province_screen, {7, 0, 2, 0, 1, 0});
  put_u16(province_screen, 90);
  put_u16(province_screen, 81);
  // Keys by their place in the body's alphabet; each wait for a release takes
  // one, so four blanks follow each.
  const std::string alphabet = "lptufrbgecqdk+-01234yn\x1b ";
  for (char c : std::string("t2e3g\x1b" "fb++-bqkd" "r l\x1b" "gc gg y b")) {
    for (int blank = 0; blank <= 4; ++blank)
      province_screen.push_back(static_cast<uint8_t>(alphabet.find(blank == 0 ? c : ' ')));
  }
  seeds.push_back({"province_screen", province_screen});
  // Patches: a career counter, the second box's text offset past the end of
  // the image's texts, and a caption record pointing at the counters.
  Bytes story;
  put_u16(story, kLandBattlesWon);
  story.push_back(2);
  put_u16(story, 40000);
  put_u16(story, kEndingText);
  story.push_back(2);
  put_u16(story, 0xFFFE);
  put_u16(story, kStoryCaptions + 4);
  story.push_back(4);
  put_u16(story, kEnemyMenKilled);
  put_u16(story, kMenLost);
  seeds.push_back({"story", story});
  // The race: a seed, no patches, the latest Esc; over the grid, the player's
  // chariot just before the first turn at a great speed; then frames:
  // commands outright (a whip, steering both ways, a lash each side,
  // reining), then the up key held while the chariot overturns in the turn
  // and the crash plays out.
  Bytes race = {0x21, 0x43, 0x65, 0x87, 0, 255, 2};
  const Chariot player(kPlayerChariot);
  put_u16(race, gamedata::field_at(player, Chariot::lap_distance_at));
  race.push_back(2);
  put_u16(race, kLapDistance - 100);
  put_u16(race, gamedata::field_at(player, Chariot::top_speed_at));
  append(race, {2, 140, 140});  // top speed and speed
  append(race, {0x81, 0x89, 0x8A, 0x82, 0x83, 0x88});
  for (int frame = 0; frame < 58; ++frame) race.push_back(8);
  seeds.push_back({"race", race});
  return seeds;
}
