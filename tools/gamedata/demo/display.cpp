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

// The picture layers of a colour-26 panel (whose own fill covers columns
// 4..146, rows 3..113 from its corner): a ground of the same grey a little
// wider and deeper than the fill, a gilt double frame round its edge, corner
// studs, and a red band along the top between the frame and the titles. The
// frame keeps clear of the texts the screens set in the panel: the status
// lines start at column 7, and the lowest line (the fleet's name, 104 rows
// down) reaches row 114 with its descenders, so the frame's inner line lies
// at column 3 and at row 117. The band lies a clear row above the titles' ink
// (a menu sets its title at row 6, the status panel and the story's captions
// at row 7): a caption erases from its title's row down across its text's
// width, and would take a band under the title with it. The rest of each
// layer is transparent.
Picture panel_layer(int k) {
  constexpr uint8_t kClear = 5, kBrown = 6, kGilt = 14, kRed = 4;
  constexpr int kWidth = kPanelLayersWidth, kHeight = kPanelLayersHeight;
  Picture p(kWidth, kHeight, kClear);
  p.transparent = kClear;
  if (k == 0) {
    p.colour_set = 1;  // colour 10 of set 1 is the panel's grey, 26
    p.fill_rect(0, 0, kWidth - 1, kHeight - 1, 10);
  } else if (k == 1) {
    p.frame_rect(1, 1, kWidth - 2, kHeight - 2, kBrown);
    p.frame_rect(3, 3, kWidth - 4, kHeight - 4, kGilt);
  } else if (k == 2) {
    for (int x : {1, kWidth - 6})
      for (int y : {1, kHeight - 6}) p.fill_rect(x, y, x + 4, y + 4, kGilt);
  } else {
    p.fill_rect(12, kPanelRuleRow, 138, kPanelRuleRow, kRed);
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
  for (int i = 0; i < 4; ++i) layers.add_frame(panel_layer(i));
  layers.add_to(zelk, "MMENU", true);
  add_picture(zelk, kDemoPictureName, demo_picture(), true);
}

}  // namespace gamedata
