#include "gamedata/demo_directory.h"

#include "gamedata/archive_writer.h"
#include "gamedata/colour_remap.h"
#include "gamedata/font_builder.h"
#include "gamedata/ovl_writer.h"
#include "gamedata/palette.h"

namespace gamedata {

ImageBuilder demo_image() {
  ImageBuilder image;
  write_demo_fonts(image);
  write_colour_remap(image);
  return image;
}

void write_demo_directory(const std::string& directory) {
  write_ovl(directory, demo_image().image());

  ArchiveBuilder zelk;
  zelk.add_stored("cmap.bin", demo_palette());
  zelk.write(directory, "ZELK");
}

}  // namespace gamedata
