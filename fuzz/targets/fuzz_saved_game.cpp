/*
 * Writes an input-made save block table and save tag into a zeroed image, then applies the rest of
 * the input as a saved game checked against them.
 */
#include <cstring>

#include "engine/ds_image.h"
#include "engine/saved_games.h"
#include "fuzz_input.h"
#include "fuzz_targets.h"

int fuzz_saved_game(const uint8_t* data, size_t size) {
  FuzzInput in(data, size);
  std::memset(ds_image, 0, kImageSize);
  Bytes table = in.piece();  // the save block table as the image holds it
  ds_write(kSaveBlockTable, table.data(), table.size());
  Bytes tag = in.take(kSaveTagSize);
  ds_write(kSaveTag, tag.data(), tag.size());
  Bytes file = in.rest();
  apply_saved_game(file.data(), file.size());
  return 0;
}
