#include "gamedata/demo/display.h"

#include <string>

#include "gamedata/colour_sets.h"
#include "gamedata/demo/fleets_and_taxes.h"
#include "gamedata/demo/map_icons.h"
#include "gamedata/demo/province_panels.h"
#include "gamedata/save_builder.h"
#include "gamedata/sprite_builder.h"

namespace gamedata {

namespace {

// A labelled box: a filled rectangle with a light edge and its name.
Picture labelled_box(int width, int height, uint8_t fill, std::string_view name, uint8_t colour_set = 0) {
  Picture p(width, height, fill);
  p.frame_rect(0, 0, width - 1, height - 1, 15);
  p.label(2, 2, name, 15);
  p.colour_set = colour_set;
  p.transparent = 5;  // magenta is never drawn in the demo's boxes
  return p;
}

Picture demo_picture() {
  Picture p(320, 200, 1);
  p.transparent = 5;
  for (int y = 0; y < 60; ++y) p.fill_rect(0, y, 319, y, y < 30 ? 9 : 1);
  p.fill_rect(0, 150, 319, 199, 2);
  p.fill_circle(260, 40, 18, 14);
  p.fill_rect(40, 90, 140, 150, 7);
  p.frame_rect(40, 90, 140, 150, 0);
  p.fill_rect(80, 120, 100, 150, 6);
  p.fill_circle(200, 130, 24, 4);
  p.label(8, 8, kDemoPictureName, 15, 3);
  p.label(8, 186, "MOVE THE MOUSE. CLOSE THE WINDOW TO END", 15, 2);
  return p;
}

}  // namespace

void write_display_tables(ImageBuilder& image) {
  write_colour_remap(image);
  write_save_block_table(image, demo_save_blocks());
  write_save_tag(image, kDemoSaveTag);
}

Picture demo_cursor() {
  Picture p = picture_from_art({"0          ",
                                "00         ",
                                "0F0        ",
                                "0FF0       ",
                                "0FFF0      ",
                                "0FFFF0     ",
                                "0FFFFF0    ",
                                "0FFFFFF0   ",
                                "0FFFFFFF0  ",
                                "0FFFFFFFF0 ",
                                "0FFFFF00000",
                                "0FF0FF0    ",
                                "0F0 0FF0   ",
                                "00  0FF0   ",
                                "0    0FF0  ",
                                "     0000  "},
                               {{'0', 0}, {'F', 15}}, 5);
  return p;
}

void add_start_up_banks(ArchiveBuilder& minit) {
  SpriteBankBuilder init;
  init.add_frame(demo_cursor());
  add_map_icons(init);
  add_purchase_buttons(init);
  init.add_to(minit, "INIT", true);

  SpriteBankBuilder init2;
  add_mood_faces(init2);
  init2.add_to(minit, "INIT2", false);
}

void add_display_members(ArchiveBuilder& zelk) {
  SpriteBankBuilder layers;
  for (int i = 0; i < 3; ++i) layers.add_frame(labelled_box(64, 24, 8, "MMENU " + std::to_string(i), 1));
  layers.add_to(zelk, "MMENU", true);
  add_picture(zelk, kDemoPictureName, demo_picture(), true);
}

}  // namespace gamedata
