/*
 * Builds an in-memory archive whose sprite sets copy only the frame counts of the named demo sets.
 * Code that picks frames by index then meets the same sets, but each frame is a tiny picture that
 * costs little to draw.
 */
#include "fuzz_small_sprites.h"

#include "engine/sprites.h"
#include "gamedata/archive_writer.h"
#include "gamedata/picture_builder.h"
#include "gamedata/sprite_builder.h"

bool open_small_stand_ins(Archive& small, const Archive& demo, std::initializer_list<std::string_view> names) {
  gamedata::ArchiveBuilder builder;
  for (std::string_view name : names) {
    SpriteBank set;
    load_sprite_bank(set, demo, name);
    gamedata::SpriteBankBuilder bank;
    for (size_t k = 0; k < set.frame_count(); ++k) {
      gamedata::Picture frame = gamedata::sprite_picture(6, 8, 0, 3, 7);
      // Each frame gets a colour from 1 to 15 by its index, so frame 16 gets 2 and neighbouring
      // frames differ.
      frame.fill_rect(1, 1, 4, 6, static_cast<uint8_t>(1 + k % 15));
      bank.add_frame(frame);
    }
    bank.add_to(builder, name, false);
  }
  return open_archive_from_bytes(small, builder.dir_bytes(), builder.dat_bytes());
}
