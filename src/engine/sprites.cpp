#include "engine/sprites.h"

SpriteBank init_sprites;
SpriteBank init2_sprites;
SpriteBank picture_layers;

// Stand-in until the bank reader lands: every bank stays empty.
bool load_sprite_bank(SpriteBank& bank, const Archive&, std::string_view) {
  free_sprite_bank(bank);
  return false;
}

void free_sprite_bank(SpriteBank& bank) { bank = SpriteBank{}; }
