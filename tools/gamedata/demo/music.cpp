/*
 * Writes the demo music into the image and the main archive. add_demo_song_table allocates each
 * song name's text once, then fills kSongCount four-byte entries with a name offset and archive
 * number 3. add_demo_music_members packs the driver image, each named song and the stress song.
 */
#include "gamedata/demo/music.h"

#include <string>

#include "gamedata/driver_builder.h"
#include "gamedata/song_builder.h"
#include "music/music.h"

namespace gamedata {

namespace {
constexpr uint16_t kMainArchiveNumber = 3;  // "ZELK"
}

void add_demo_song_table(ImageBuilder& image) {
  const auto& names = demo_song_names();
  uint16_t name_offsets[8] = {};
  for (size_t i = 0; i < names.size(); ++i) name_offsets[i] = image.alloc_text(names[i]);
  for (uint32_t song = 0; song < kSongCount; ++song) {
    uint16_t entry = static_cast<uint16_t>(kSongTable + 4 * song);
    // Names repeat by song % names.size(); for example, with five names, song 7 uses name 2.
    image.u16(entry, name_offsets[song % names.size()]);
    image.u16(static_cast<uint16_t>(entry + 2), kMainArchiveNumber);
  }
}

void add_demo_music_members(ArchiveBuilder& zelk) {
  zelk.add_packed("ADLIB.LZW", demo_driver_image());
  for (const char* name : demo_song_names()) zelk.add_packed(std::string(name) + ".lzw", demo_song(name));
  zelk.add_packed("stress.lzw", stress_song());
}

}  // namespace gamedata
