// The demo's pictures keep their parts apart: every two colours that touch,
// inside a picture or sprite frame and where a figure meets the ground the
// screens draw it on, differ by at least a floor in CIEDE2000, measured on the
// palette colours the window shows. The texts have their own measure (the
// contrast tests); this one is for what is drawn.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <functional>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "arena/arena_state.h"
#include "arena/chariot_race_state.h"
#include "arena/gladiator_data.h"
#include "arena/gladiator_screens.h"
#include "engine/archive.h"
#include "engine/boxes.h"
#include "engine/display.h"
#include "engine/ds_image.h"
#include "engine/sprites.h"
#include "engine/text.h"
#include "support/colour_difference.h"
#include "support/demo_world_fixture.h"
#include "world/campaign_state.h"
#include "world/status_panels.h"
#include "world/strategic_map.h"

namespace {

using testing_support::palette_difference;

// The floor. The closest pair the pictures set side by side on purpose, the
// basic dark red on brown (a soldier's tunic under his face, a mouth, a roof
// on its wall), differs by 18; drawn through the texts' darker colours the
// pictures fell to 14 (the same pair), 12 (black on the texts' dark grey) and
// 1 (the intro's two blues).
constexpr double kLeastDifference = 16.0;

// Two shades of one of the palette's ramps (entries 32 and up, sixteen to a
// ramp): that is how the pictures shade a surface (grass, sand, water, sky,
// the title's glow), meant to blend, not to part things.
bool shades_of_one_ramp(uint8_t a, uint8_t b) { return a >= 32 && b >= 32 && (a - 32) / 16 == (b - 32) / 16; }

// The pairs of palette entries that touch and are too close, in each
// picture, with the first place each was seen.
class CloseColours {
 public:
  void touch(const std::string& picture, const std::string& part, uint8_t a, uint8_t b, int x, int y) {
    if (a == b || shades_of_one_ramp(a, b)) return;  // one colour is no edge
    const auto key = std::make_pair(std::min(a, b), std::max(a, b));
    auto known = difference_.find(key);
    if (known == difference_.end()) known = difference_.emplace(key, palette_difference(a, b)).first;
    if (known->second >= kLeastDifference || found_.count({picture, key})) return;
    char line[320];
    std::snprintf(line, sizeof line, "%s%s: entries %d (%d,%d,%d) and %d (%d,%d,%d) touch at (%d,%d): %.1f",
                  picture.c_str(), part.c_str(), key.first, vga_palette[key.first][0], vga_palette[key.first][1],
                  vga_palette[key.first][2], key.second, vga_palette[key.second][0], vga_palette[key.second][1],
                  vga_palette[key.second][2], x, y, known->second);
    found_.emplace(std::make_pair(picture, key), line);
  }
  void report() const {
    for (const auto& [key, line] : found_) ADD_FAILURE() << line;
  }

 private:
  std::map<std::pair<uint8_t, uint8_t>, double> difference_;
  std::map<std::pair<std::string, std::pair<uint8_t, uint8_t>>, std::string> found_;
};

// The 4-bit colour of a frame's pixel, as draw_frame reads it; -1 outside
// its bytes.
int nibble_at(const SpriteFrame& f, int x, int y) {
  const size_t at = static_cast<size_t>(y) * f.stride + static_cast<size_t>(x / 2);
  if (!f.pixels || at >= f.pixel_bytes) return -1;
  return (x & 1) ? (f.pixels[at] & 0x0F) : (f.pixels[at] >> 4);
}

// Each two neighbouring pixels of different colours, neither transparent,
// as the frame's colour set draws them.
void check_frame(const std::string& picture, const std::string& part, const SpriteFrame& f, CloseColours& close) {
  const int width = std::min<int>(f.width, 2 * f.stride);
  for (int y = 0; y < f.height; ++y)
    for (int x = 0; x < width; ++x) {
      const int c = nibble_at(f, x, y);
      if (c < 0 || c == f.transparent) continue;
      for (const auto& [nx, ny] : {std::make_pair(x + 1, y), std::make_pair(x, y + 1)}) {
        if (nx >= width || ny >= f.height) continue;
        const int n = nibble_at(f, nx, ny);
        if (n < 0 || n == f.transparent || n == c) continue;
        close.touch(picture, part, colour_remap(f.colour_set, static_cast<unsigned>(c)),
                    colour_remap(f.colour_set, static_cast<unsigned>(n)), x, y);
      }
    }
}

// The set the screens' own text colours name (text_colour 0, 15, the menus'
// inks), whose colours are chosen to read on the panels' grey. A picture
// drawn through it changes whenever the texts' colours do, and dark as they
// are, some of its parts go under a colour difference can see (a frown in a
// dark red face, a dark figure on a dark ground).
constexpr uint8_t kTextsColourSet = 0;

bool ends_with(std::string name, const std::string& tail) {
  std::transform(name.begin(), name.end(), name.begin(), [](unsigned char c) { return std::toupper(c); });
  return name.size() > tail.size() && name.compare(name.size() - tail.size(), tail.size(), tail) == 0;
}

// The letters drawn while a figure is drawn: the text tests read those.
std::vector<GlyphCell> letters;
void note_letter(const GlyphCell& cell) { letters.push_back(cell); }

// A ground (a page as the screen has it before the figures) and what draws
// the figures on it. Each figure pixel is checked against each neighbour the
// figures leave to the ground.
void check_figures_on(const std::string& where, const std::vector<uint8_t>& ground, const std::function<void()>& draw,
                      CloseColours& close) {
  // Drawn twice, on two blank pages of different entries, so that every
  // pixel the figures set shows whatever its entry.
  static uint8_t first[kPageSize], second[kPageSize];
  std::memset(first, 0xFE, kPageSize);
  std::memset(second, 0xFF, kPageSize);
  uint8_t* const target = draw_target;
  const GlyphObserver observer = glyph_observer;
  glyph_observer = note_letter;
  letters.clear();
  draw_target = first;
  draw();
  draw_target = second;
  draw();
  draw_target = target;
  glyph_observer = observer;

  std::vector<int> figure(kPageSize, -1);
  for (size_t i = 0; i < kPageSize; ++i)
    if (first[i] != 0xFE || second[i] != 0xFF) figure[i] = first[i] != 0xFE ? first[i] : second[i];
  for (const GlyphCell& cell : letters)
    for (int y = std::max(cell.y, 0); y < std::min(cell.y + cell.height, kScreenHeight); ++y)
      for (int x = std::max(cell.x, 0); x < std::min(cell.x + cell.width, kScreenWidth); ++x)
        figure[static_cast<size_t>(y * kScreenWidth + x)] = -2;
  for (int y = 0; y < kScreenHeight; ++y)
    for (int x = 0; x < kScreenWidth; ++x) {
      const int f = figure[static_cast<size_t>(y * kScreenWidth + x)];
      if (f < 0) continue;
      for (const auto& [nx, ny] : {std::make_pair(x - 1, y), std::make_pair(x + 1, y), std::make_pair(x, y - 1),
                                   std::make_pair(x, y + 1)}) {
        if (nx < 0 || ny < 0 || nx >= kScreenWidth || ny >= kScreenHeight) continue;
        const size_t n = static_cast<size_t>(ny * kScreenWidth + nx);
        if (figure[n] == -1) close.touch(where, "", static_cast<uint8_t>(f), ground[n], x, y);
      }
    }
}

std::vector<uint8_t> page_copy(const uint8_t* page) { return std::vector<uint8_t>(page, page + kPageSize); }

class DemoPictureColours : public ::testing::Test {
 protected:
  void SetUp() override { dir = testing_support::install_demo_world("demo_picture_colours"); }
  void TearDown() override {
    reset_display_state();
    testing_support::release_demo_world();
  }
  std::string dir;
};

// Every picture member and every frame of every sprite bank in the demo's
// archives. The raw pages are left out: they hold palette entries of their
// own, which the colour sets never touch.
TEST_F(DemoPictureColours, EveryPictureAndSpriteFrameKeepsItsTouchingColoursApart) {
  CloseColours close;
  int frames = 0;
  std::vector<std::string> through_texts_set;
  for (const auto& file : std::filesystem::directory_iterator(dir)) {
    const std::string file_name = file.path().filename().string();
    if (!ends_with(file_name, ".DIR")) continue;
    const std::string base = file_name.substr(0, file_name.size() - 4);
    Archive archive;
    ASSERT_TRUE(open_archive(archive, base));
    for (const ArchiveEntry& entry : archive.entries) {
      const std::string name(entry.name);
      if (ends_with(name, ".VTP")) {
        SpriteImage picture;
        ASSERT_TRUE(load_sprite(picture, archive, name)) << name;
        check_frame(base + "/" + name, "", picture.frame, close);
        if (picture.frame.colour_set == kTextsColourSet) through_texts_set.push_back(base + "/" + name);
        ++frames;
      } else if (ends_with(name, "HDR.LZW")) {
        const std::string bank_name = name.substr(0, name.size() - 7);
        SpriteBank bank;
        ASSERT_TRUE(load_sprite_bank(bank, archive, bank_name)) << name;
        for (size_t k = 0; k < bank.frame_count(); ++k) {
          check_frame(base + "/" + bank_name, " frame " + std::to_string(k), bank.frames[k], close);
          if (bank.frames[k].colour_set == kTextsColourSet)
            through_texts_set.push_back(base + "/" + bank_name + " frame " + std::to_string(k));
        }
        frames += static_cast<int>(bank.frame_count());
      }
    }
    close_archive(archive);
  }
  EXPECT_GT(frames, 500);  // every bank of the battles, the games, the talks
  close.report();
  EXPECT_TRUE(through_texts_set.empty()) << through_texts_set.size() << " frames draw through the texts' colour set, "
                                         << "the first " << through_texts_set.front();
}

// The gladiators on offer in their cells, big and small, in every slot; the
// armies of every unit bank across the grass field with its stream; the
// horses on the race cards, the ships of the fleet menu and the mood faces,
// on the panels' grey; the map's markers at every place of the map, on the
// provinces as they start and painted Roman.
TEST_F(DemoPictureColours, EveryFigureStandsApartFromItsGround) {
  CloseColours close;

  Archive glad;
  ASSERT_TRUE(open_archive(glad, "MGLAD"));
  ASSERT_TRUE(load_sprite_bank(gladiator_portraits, glad, ds_text(kPortraitSetName)));
  ASSERT_TRUE(load_sprite_bank(gladiator_sprites, glad, ds_text(kArenaSetName)));
  close_archive(glad);
  draw_gladiator_selection_screen();
  const std::vector<uint8_t> cells = page_copy(vga_screen);
  for (int record = 0; record < kGladiatorCount + kStandInRecordCount; ++record)
    for (Pose pose : {Pose::kBig, Pose::kSmall})
      check_figures_on("gladiator offers", cells, [record, pose] {
        for (int slot = 0; slot < kOfferSlotCount; ++slot) draw_gladiator_slot(slot, record, pose);
      }, close);
  free_sprite_bank(gladiator_portraits);
  free_sprite_bank(gladiator_sprites);

  Archive batl;
  ASSERT_TRUE(open_archive(batl, "BATL"));
  draw_target = back_buffer;
  draw_picture_file(batl, "battlenw.vtp");
  draw_picture_file(batl, "water.vtp");
  const std::vector<uint8_t> grass = page_copy(back_buffer);
  for (const ArchiveEntry& entry : batl.entries) {
    const std::string name(entry.name);
    if (!ends_with(name, "HDR.LZW")) continue;
    SpriteBank bank;
    ASSERT_TRUE(load_sprite_bank(bank, batl, name.substr(0, name.size() - 7)));
    for (const SpriteFrame& frame : bank.frames) {
      auto across_the_field = [&frame] {
        for (int y = 40; y < kScreenHeight; y += 50)
          for (int x = 30; x < kScreenWidth; x += 65) draw_frame(frame, x, y);
      };
      check_figures_on("armies on the grass", grass, across_the_field, close);
    }
  }
  close_archive(batl);

  Archive race;
  ASSERT_TRUE(open_archive(race, "MRACE"));
  SpriteBank horses;
  ASSERT_TRUE(load_sprite_bank(horses, race, ds_text(kRaceSpritesName)));
  close_archive(race);
  const std::vector<uint8_t> panel(kPageSize, kPanelFill);
  for (uint8_t grade = 0; grade < kHorseGrades; ++grade) {
    ASSERT_LT(grade_byte(kGradeCardSprites, grade), horses.frame_count());
    check_figures_on("the race cards' horses", panel,
                     [&horses, grade] { draw_bank_frame(horses, grade_byte(kGradeCardSprites, grade), 150, 100); }, close);
  }
  for (const ShipPicturePoint& ship : kShipPicturePoints) {
    ASSERT_LT(ship.frame, init_sprites.frame_count());
    check_figures_on("the fleet menu's ships", panel,
                     [&ship] { draw_bank_frame(init_sprites, ship.frame, ship.x, ship.y); }, close);
  }
  testing_support::load_panel_banks();
  ASSERT_EQ(init2_sprites.frame_count(), 4u);
  for (int mood = 0; mood < 4; ++mood)
    check_figures_on("the mood faces", panel,
                     [mood] { draw_bank_frame(init2_sprites, mood, kMoodFaceX, kMoodFaceY); }, close);
  testing_support::release_panel_banks();

  draw_strategic_map();
  std::vector<uint8_t> map = page_copy(map_picture);
  std::vector<std::vector<uint8_t>> maps = {map};
  std::memcpy(back_buffer, map_picture, kPageSize);
  for (int p = 0; p < kProvinceCount; ++p)
    fill_province_area(ds_u16(static_cast<uint16_t>(kProvinceFillSeeds + 4 * p)),
                       ds_u16(static_cast<uint16_t>(kProvinceFillSeeds + 4 * p + 2)));
  maps.push_back(page_copy(back_buffer));
  for (const std::vector<uint8_t>& ground : maps)
    for (unsigned icon = 1; icon <= kIconEnemyFleet; ++icon)
      for (int position = 0; position < kMapPositions; ++position)
        check_figures_on("map markers", ground, [icon, position] { draw_map_icon(icon, position); }, close);

  close.report();
}

// A marker is read by its tile's colour before its letter: every two kinds
// of marker differ as two touching colours must.
TEST_F(DemoPictureColours, TheMapsMarkersTilesStandApart) {
  std::vector<uint8_t> tiles;
  for (unsigned icon = 1; icon <= kIconEnemyFleet; ++icon) {
    ASSERT_GT(init_sprites.frame_count(), icon);
    const SpriteFrame& f = init_sprites.frames[icon];
    // The tile is the colour of the most pixels inside the frame's edge.
    std::map<int, int> inside;
    for (int y = 1; y + 1 < f.height; ++y)
      for (int x = 1; x + 1 < f.width; ++x) ++inside[nibble_at(f, x, y)];
    const auto most = std::max_element(inside.begin(), inside.end(),
                                       [](const auto& a, const auto& b) { return a.second < b.second; });
    tiles.push_back(colour_remap(f.colour_set, static_cast<unsigned>(most->first)));
  }
  const char* names[] = {"province", "legion", "move marker", "legion at sea", "horde", "player fleet", "destination",
                         "enemy fleet"};
  for (size_t a = 0; a < tiles.size(); ++a)
    for (size_t b = a + 1; b < tiles.size(); ++b)
      EXPECT_GE(palette_difference(tiles[a], tiles[b]), kLeastDifference)
          << names[a] << " (entry " << int{tiles[a]} << ") and " << names[b] << " (entry " << int{tiles[b]} << ")";
}

// The colour difference itself, against pairs of Sharma, Wu and Dalal's
// published test data for CIEDE2000.
TEST(ColourDifference, MatchesThePublishedPairs) {
  using testing_support::ciede2000;
  using testing_support::Lab;
  struct Pair {
    Lab x, y;
    double difference;
  };
  const Pair pairs[] = {
      {{50.0, 2.6772, -79.7751}, {50.0, 0.0, -82.7485}, 2.0425},
      {{50.0, 0.0, 0.0}, {50.0, -1.0, 2.0}, 2.3669},
      {{50.0, 2.49, -0.001}, {50.0, -2.49, 0.0011}, 7.2195},
      {{50.0, 2.5, 0.0}, {73.0, 25.0, -18.0}, 27.1492},
      {{60.2574, -34.0099, 36.2677}, {60.4626, -34.1751, 39.4387}, 1.2644},
      {{22.7233, 20.0904, -46.694}, {23.0331, 14.973, -42.5619}, 2.0373},
      {{2.0776, 0.0795, -1.135}, {0.9033, -0.0636, -0.5514}, 0.9082},
  };
  for (const Pair& p : pairs) {
    EXPECT_NEAR(ciede2000(p.x, p.y), p.difference, 1e-4);
    EXPECT_NEAR(ciede2000(p.y, p.x), p.difference, 1e-4);
  }
  // White and black at the ends of the lightness scale.
  EXPECT_NEAR(testing_support::lab_of_srgb(255, 255, 255).l, 100.0, 1e-3);
  EXPECT_NEAR(testing_support::lab_of_srgb(0, 0, 0).l, 0.0, 1e-9);
}

}  // namespace
