/*
 * Draws the picture strip above the talks and the province screen into back_buffer, from members
 * of the archive "MNEGO". Rome gets a single picture. A province gets a sky fill, sometimes a
 * random sky picture, then its background and its own foreground. The separator rows close the
 * strip in both cases.
 */
#include "provinces/scene_header.h"

#include <algorithm>
#include <string>

#include "engine/boxes.h"
#include "engine/display.h"
#include "engine/random.h"
#include "engine/sprites.h"
#include "provinces/page_blocks.h"
#include "provinces/talks_tables.h"

namespace {

constexpr uint8_t kSkyColour = 23;
constexpr int kSkyRows = 31;  // the foreground starts at this row

}  // namespace

char province_letter(int p) { return static_cast<char>(0x40 + p); }

void draw_archive_picture_at(const Archive& archive, std::string_view name, int x, int y) {
  SpriteImage picture;
  if (load_sprite(picture, archive, name)) draw_frame(picture.frame, x, y);
}

void draw_archive_picture(const Archive& archive, std::string_view name, int y) {
  draw_archive_picture_at(archive, name, 0, y);
}

void draw_scene_separator() {
  // Rows 63 and 64 are each drawn only when clip_bottom reaches them, and their left ends take the
  // fill colour.
  if (clip_bottom > 62) draw_row_run(kDarkEdge, 63, 1, 319);
  if (clip_bottom > 63) draw_row_run(kGreyLine, 64, 2, 319);
  draw_colour = kSceneFillColour;
  if (clip_bottom > 62) put_clipped_pixel(0, 63, kSceneFillColour);
  if (clip_bottom > 63) draw_row_run(kSceneFillColour, 64, 0, 1);
}

void draw_scene_header(int p) {
  Archive archive;
  if (!open_archive(archive, "MNEGO")) return;
  draw_target = back_buffer;
  if (p == 0) {
    draw_archive_picture(archive, "rome.vtp", 0);
  } else {
    const uint16_t r1 = random_raw();
    fill_rows(kSkyColour, 0, clip_top(), kScreenWidth - 1, std::min<int>(clip_bottom, kSkyRows));
    const uint8_t no_sky_chance = ds_u8(static_cast<uint16_t>(kSkyChance + p));
    // The draw, scaled to 0..99, must reach the province's byte for a sky: with 30, seventy of the
    // hundred values draw one. r2 >> 14 picks sky0 to sky3.
    if (((uint32_t{r1} * 100) >> 16) >= no_sky_chance) {
      const uint16_t r2 = random_raw();
      draw_archive_picture(archive, "sky" + std::to_string(r2 >> 14) + ".vtp", 0);
    }
    const uint8_t background = ds_u8(static_cast<uint16_t>(kSceneBackground + p));
    draw_archive_picture(archive, std::string("negbg") + static_cast<char>(65 + background) + ".vtp", 0);
    draw_archive_picture(archive, std::string("negfg") + province_letter(p) + ".vtp", kSkyRows);
  }
  close_archive(archive);
  draw_scene_separator();
}
