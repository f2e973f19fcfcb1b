// The demo's music: the song table in the image, the driver image and the
// songs in the main archive.
#pragma once
#include "gamedata/archive_writer.h"
#include "gamedata/image_builder.h"

namespace gamedata {

// Seventeen song table entries naming the demo songs of the main archive.
void add_demo_song_table(ImageBuilder& image);
// "ADLIB.LZW", the demo songs and "stress.lzw".
void add_demo_music_members(ArchiveBuilder& zelk);

}  // namespace gamedata
