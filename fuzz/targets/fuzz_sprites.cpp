/*
 * Opens an archive from the input's directory and data bytes, then reads and draws from it under
 * input-chosen clipping, position and target page. It draws a picture member as a sprite and as a
 * whole picture file, every frame of a bank, and a raw packed picture.
 */
#include "engine/display.h"
#include "engine/ds_image.h"
#include "engine/sprites.h"
#include "fuzz_input.h"
#include "fuzz_reports.h"
#include "fuzz_targets.h"

int fuzz_sprites(const uint8_t* data, size_t size) {
  max_unpacked_length = kFuzzUnpackedLimit;
  FuzzInput in(data, size);
  uint8_t flags = in.u8();
  // Positions reach -399..399 and -299..299, well past the page on every side, so the draws can
  // fall outside it.
  int x = in.i16() % 400, y = in.i16() % 300;
  top_panel_clip = flags & 1;
  // clip_bottom lands between 100 and 355, so it can lie past the page's last row.
  clip_bottom = static_cast<int16_t>(in.u8() + 100);
  Bytes dir = in.piece();
  Bytes dat = in.rest();
  Archive archive;
  if (open_archive_from_bytes(archive, dir, std::move(dat))) {
    QuietReports quiet(archive);
    draw_target = (flags & 2) ? back_buffer : vga_screen;
    SpriteImage picture;
    if (load_sprite(picture, archive, "pic.vtp")) draw_frame(picture.frame, x, y);
    draw_picture_file(archive, "pic.vtp");
    SpriteBank bank;
    if (load_sprite_bank(bank, archive, "B"))
      for (const SpriteFrame& f : bank.frames) draw_frame(f, x, y);
    free_sprite_bank(bank);
    load_raw_picture(archive, "raw.lzw");
  }
  reset_display_state();
  return 0;
}
