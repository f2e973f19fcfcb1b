#include "gamedata/demo/display.h"

#include <string>
#include <vector>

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

// The picture panel's layers: a bronze frame round the panel, rosettes on its
// corners and a jewel on its top edge, each as large as the panel.
constexpr int kPanelWidth = 151, kPanelHeight = 117;
constexpr uint8_t kBronzeSet = 14;

Picture panel_layer() {
  Picture p(kPanelWidth, kPanelHeight, 0);
  p.colour_set = kBronzeSet;
  p.transparent = 0;
  return p;
}

std::vector<Picture> picture_panel_layers() {
  Picture frame = panel_layer();
  const uint8_t shades[] = {14, 11, 8, 5};  // light outside, dark inside
  for (int ring = 0; ring < 4; ++ring)
    frame.frame_rect(ring, ring, kPanelWidth - 1 - ring, kPanelHeight - 1 - ring, shades[ring]);
  Picture rosettes = panel_layer();
  for (int cx : {3, kPanelWidth - 4})
    for (int cy : {3, kPanelHeight - 4}) {
      rosettes.fill_circle(cx, cy, 5, 15);
      rosettes.fill_circle(cx, cy, 2, 6);
    }
  Picture jewel = panel_layer();
  for (int dy = 0; dy < 5; ++dy) jewel.fill_rect(kPanelWidth / 2 - 4 + dy, dy, kPanelWidth / 2 + 4 - dy, dy, 15);
  jewel.fill_rect(kPanelWidth / 2 - 1, 1, kPanelWidth / 2 + 1, 2, 9);
  return {frame, rosettes, jewel};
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
  for (const Picture& layer : picture_panel_layers()) layers.add_frame(layer);
  layers.add_to(zelk, "MMENU", true);
  add_picture(zelk, kDemoPictureName, demo_picture(), true);
}

}  // namespace gamedata
