#include "gamedata/demo/display.h"

#include <string>
#include <vector>

#include "gamedata/colour_sets.h"
#include "gamedata/demo/fleets_and_taxes.h"
#include "gamedata/demo/map_icons.h"
#include "gamedata/demo/province_panels.h"
#include "gamedata/demo/save_blocks.h"
#include "gamedata/sprite_builder.h"

namespace gamedata {

namespace {

// The picture layers of a colour-26 panel (columns 4..146, rows 3..113 from
// its corner): a gilt double frame, then corner studs, then a red band under
// the title row. The rest of each layer is transparent.
Picture panel_layer(int k) {
  constexpr uint8_t kClear = 5;
  Picture p(147, 114, kClear);
  p.transparent = kClear;
  if (k == 0) {
    p.frame_rect(5, 4, 145, 112, 6);
    p.frame_rect(7, 6, 143, 110, 14);
  } else if (k == 1) {
    for (int x : {5, 141})
      for (int y : {4, 108}) p.fill_rect(x, y, x + 4, y + 4, 14);
  } else {
    p.fill_rect(12, 18, 138, 18, 4);
  }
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
  add_ship_pictures(init);
  add_purchase_buttons(init);
  init.add_to(minit, "INIT", true);

  SpriteBankBuilder init2;
  add_mood_faces(init2);
  init2.add_to(minit, "INIT2", false);
}

void add_display_members(ArchiveBuilder& zelk) {
  SpriteBankBuilder layers;
  for (int i = 0; i < 3; ++i) layers.add_frame(panel_layer(i));
  layers.add_to(zelk, "MMENU", true);
  add_picture(zelk, kDemoPictureName, demo_picture(), true);
}

}  // namespace gamedata
