#include "seed_corpus.h"

#include "gamedata/archive_writer.h"
#include "gamedata/demo_directory.h"
#include "gamedata/demo_display.h"
#include "gamedata/lzss_encoder.h"
#include "gamedata/picture_builder.h"
#include "gamedata/save_builder.h"
#include "gamedata/sprite_builder.h"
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
  put_u16(saved, 64);
  saved.insert(saved.end(), image.begin() + kSaveBlockTable, image.begin() + kSaveBlockTable + 64);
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
  return seeds;
}
