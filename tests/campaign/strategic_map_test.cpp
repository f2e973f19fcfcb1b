#include "world/strategic_map.h"

#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <vector>

#include "world/campaign_state.h"
#include "engine/clock.h"
#include "engine/boxes.h"
#include "engine/display.h"
#include "engine/game_files.h"
#include "engine/menus.h"
#include "engine/sprites.h"
#include "engine/text.h"
#include "gamedata/colour_sets.h"
#include "gamedata/image_builder.h"
#include "gamedata/demo/map_picture.h"
#include "gamedata/demo/world_layout.h"
#include "support/demo_world_fixture.h"
#include "support/harness.h"

namespace {

TEST(StrategicMap, YearText) {
  const std::pair<uint16_t, const char*> cases[] = {
      {0, "275 BC"}, {274, "1 BC"}, {275, "0 AD"}, {300, "25 AD"}, {65535, "65260 AD"}};
  for (auto [turn_value, text] : cases) EXPECT_EQ(year_text(turn_value), text) << turn_value;
}

// Row y's run list placed at `at`.
void row_runs(gamedata::ImageBuilder& b, int y, uint16_t at, std::vector<uint8_t> runs) {
  b.u16(static_cast<uint16_t>(kMapRows + 2 * y), at);
  b.bytes(at, runs.data(), runs.size());
}

TEST(StrategicMap, HitTestWalksTheRunsOfARow) {
  gamedata::ImageBuilder b;
  row_runs(b, 0, 0x8000, {3, 10, 30, 5, 7, 200, 8, 104});  // ends at 319
  row_runs(b, 1, 0x8100, {0, 0, 4, 20, 5, 255, 6, 100});   // an empty first run; the last ends past 319
  row_runs(b, 2, 0x8200, {5, 10});                          // never reaches the edge: zeros follow
  row_runs(b, 3, 0x8300, {120, 100, 255, 220});             // a value that is no position
  row_runs(b, 199, 0xFFFE, {9, 100});                       // a list that wraps at the end of the image
  std::memcpy(ds_image, b.image().data(), kImageSize);
  ds_set_u8(0x0000, 11);
  ds_set_u8(0x0001, 255);

  struct Case {
    int32_t x;
    uint32_t y;
    uint8_t expected;
  } cases[] = {
      {-5, 0, 3}, {0, 0, 3}, {9, 0, 3}, {10, 0, 30}, {14, 0, 30}, {15, 0, 7}, {214, 0, 7}, {215, 0, 8},
      {318, 0, 8}, {319, 0, 8}, {5000, 0, 8},  // right of the last run: the last run's value
      {-1, 1, 0}, {0, 1, 4}, {19, 1, 4}, {20, 1, 5}, {274, 1, 5}, {275, 1, 6}, {319, 1, 6},
      {5, 2, 5}, {50, 2, 255},                  // bounded walk over the zeros that follow
      {10, 3, 255}, {150, 3, 255},              // 120 is no position
      {50, 199, 9}, {150, 199, 11},
      {10, 200, 255}, {10, 0xFFFFFFFF, 255},
  };
  for (const Case& c : cases) EXPECT_EQ(map_position_at(c.x, c.y), c.expected) << c.x << "," << c.y;
}

TEST(StrategicMap, HitTestEndsOnRowsOfEmptyRuns) {
  std::memset(ds_image, 0, kImageSize);  // every row: runs {0, 0} forever
  testing_support::Harness h(50);
  EXPECT_EQ(map_position_at(100, 100), 255);
  EXPECT_EQ(map_position_at(0, 0), 255);
}

TEST(StrategicMap, NoticeAreaAnswersNothing) {
  testing_support::install_demo_world("map_notice");
  testing_support::Harness h(200);
  h.events.key_at(3, SDLK_SPACE);
  EXPECT_EQ(map_position_at(100, 2), 255);  // the unknown lands along the top
  EXPECT_GE(current_tick(), 3u);             // after their notice was read
}

// back_buffer all colour 1 except what `paint` draws.
template <typename Paint>
void canvas(Paint paint) {
  std::memset(back_buffer, 1, kPageSize);
  for (int y = 0; y < kScreenHeight; ++y)
    for (int x = 0; x < kScreenWidth; ++x) paint(x, y, back_buffer[y * kScreenWidth + x]);
}

int count(uint8_t colour) { return static_cast<int>(std::count(back_buffer, back_buffer + kPageSize, colour)); }

TEST(StrategicMap, FillPaintsTheConnectedAreaButNeverColumn319OrRow199) {
  testing_support::Harness h;
  // Two areas of colour 1 touching along x = 100..110 at row 50, a wall elsewhere.
  canvas([](int x, int y, uint8_t& px) {
    if (y == 50 && (x < 100 || x > 110)) px = 2;
  });
  fill_province_area(5, 5);
  for (int y = 0; y < kScreenHeight; ++y)
    for (int x = 0; x < kScreenWidth; ++x) {
      uint8_t px = back_buffer[y * kScreenWidth + x];
      if (y == 50 && (x < 100 || x > 110)) EXPECT_EQ(px, 2);
      else if (x == 319 || y == 199) EXPECT_EQ(px, 1) << x << "," << y;
      else EXPECT_EQ(px, kRomanColour) << x << "," << y;
    }
}

TEST(StrategicMap, FillOfAComb) {
  // Every other row holds teeth at every other column: each run sees about
  // 160 stretches below it, far more points pending than a ring of 500 holds.
  testing_support::Harness h;
  canvas([](int x, int y, uint8_t& px) {
    if (y % 2 == 1 && x % 2 == 1 && y < 198) px = 2;
  });
  int open_before = 0;
  for (int y = 0; y < 199; ++y)
    for (int x = 0; x < 319; ++x) open_before += back_buffer[y * kScreenWidth + x] == 1;
  fill_province_area(0, 0);
  EXPECT_EQ(count(kRomanColour), open_before);
}

TEST(StrategicMap, FillUnderTheTopPanelClipEnds) {
  // Rows above 61 cannot be painted, so nothing there ever stops being the
  // area's colour; the fill must still end.
  testing_support::Harness h;
  canvas([](int, int, uint8_t&) {});
  top_panel_clip = 1;
  fill_province_area(10, 10);
  top_panel_clip = 0;
  EXPECT_EQ(back_buffer[10 * kScreenWidth + 10], 1);
  EXPECT_EQ(back_buffer[61 * kScreenWidth + 10], kRomanColour);
  EXPECT_EQ(count(kRomanColour), 319 * (199 - 61));
}

// Palette index of the pixel one inside the top-left corner of an icon.
uint8_t icon_fill_at(int position) {
  int16_t x = ds_i16(static_cast<uint16_t>(kMapAnchors + 4 * position));
  int16_t y = ds_i16(static_cast<uint16_t>(kMapAnchors + 4 * position + 2));
  return vga_screen[(y - 3) * kScreenWidth + x - 3];
}

uint8_t seed_pixel(int p) {
  uint16_t x = ds_u16(static_cast<uint16_t>(kProvinceFillSeeds + 4 * p));
  uint16_t y = ds_u16(static_cast<uint16_t>(kProvinceFillSeeds + 4 * p + 2));
  return vga_screen[y * kScreenWidth + x];
}

TEST(StrategicMap, DemoMapTablesAgreeWithThePicture) {
  testing_support::install_demo_world("map_agree");
  testing_support::Harness h;
  for (int p = 0; p < kMapPositions; ++p) {
    int16_t x = ds_i16(static_cast<uint16_t>(kMapAnchors + 4 * p));
    int16_t y = ds_i16(static_cast<uint16_t>(kMapAnchors + 4 * p + 2));
    EXPECT_EQ(map_position_at(x, static_cast<uint32_t>(y)), p) << "anchor of " << p;
  }
  for (int p = 0; p < kProvinceCount; ++p) {
    uint16_t x = ds_u16(static_cast<uint16_t>(kProvinceFillSeeds + 4 * p));
    uint16_t y = ds_u16(static_cast<uint16_t>(kProvinceFillSeeds + 4 * p + 2));
    EXPECT_EQ(map_position_at(x, y), p) << "seed of " << p;
  }
  // Neighbours are symmetric, and the distances to Rome step by one.
  for (int p = 0; p < kMapPositions; ++p)
    for (int i = 0; i < kNeighbourSlots; ++i) {
      int n = neighbour(p, i);
      if (n == kNone) continue;
      ASSERT_TRUE(is_map_position(n));
      bool back = false;
      for (int j = 0; j < kNeighbourSlots; ++j) back |= neighbour(n, j) == p;
      EXPECT_TRUE(back) << p << " - " << n;
    }
  auto distance = [](int p) {
    return p < kProvinceCount ? Province(p).distance_home() : ds_u8(static_cast<uint16_t>(kSeaDistanceHome + p - 27));
  };
  for (int p = 1; p < kMapPositions; ++p) {
    bool closer = false;
    for (int i = 0; i < kNeighbourSlots; ++i)
      if (neighbour(p, i) != kNone) closer |= distance(neighbour(p, i)) + 1 == distance(p);
    EXPECT_TRUE(closer) << p;
  }
  // Each province's fill stays inside its own hit-test area.
  draw_strategic_map();
  for (int p = 0; p < kProvinceCount; ++p) Province(p).set_status(1);
  draw_strategic_map();
  for (int y = 0; y < gamedata::kMapAreaHeight; ++y)
    for (int x = 0; x < 319; ++x)
      if (back_buffer[y * kScreenWidth + x] == kRomanColour) {
        uint8_t at = map_position_at(x, static_cast<uint32_t>(y));
        ASSERT_LT(at, kProvinceCount) << x << "," << y;
      }
  testing_support::release_demo_world();
}

TEST(StrategicMap, DemoMapWithIcons) {
  testing_support::install_demo_world("map_demo");
  testing_support::Harness h;
  Province(4).set_status(2);   // Gallia
  Province(19).set_status(1);  // Sicilia
  Horde(2).set_alive(-1);      // a horde crossing the Mare Ionium
  Horde(2).set_position(33);
  Army(kGarrisonSlot).set_type(0);  // Rome's garrison and the fleet crews get no icon
  Army(kGarrisonSlot).set_position(20);
  set_turn(20);
  draw_strategic_map();

  EXPECT_EQ(map_loaded, 1);
  EXPECT_EQ(draw_target, vga_screen);
  EXPECT_EQ(text_colour, 15);
  EXPECT_EQ(std::memcmp(vga_screen, back_buffer, kPageSize), 0);
  for (int p : {0, 4, 12, 13, 19}) EXPECT_EQ(seed_pixel(p), kRomanColour) << p;
  for (int p : {1, 14, 24}) EXPECT_NE(seed_pixel(p), kRomanColour) << p;
  // The tiles' fills, drawn through the pictures' colour set.
  auto tile = [](int colour) { return gamedata::demo_colour_index(gamedata::kDemoPictureSet, colour); };
  EXPECT_EQ(icon_fill_at(0), tile(4));    // a legion in Rome
  EXPECT_EQ(icon_fill_at(30), tile(12));  // the legion aboard, over its fleet
  EXPECT_EQ(icon_fill_at(32), tile(1));   // a player fleet
  EXPECT_EQ(icon_fill_at(33), tile(0));   // a horde at sea looks like an enemy fleet
  EXPECT_EQ(icon_fill_at(3), tile(6));    // a horde on land
  EXPECT_NE(icon_fill_at(20), tile(4));   // no icon for the garrison
  testing_support::save_screen_png("strategic_map_demo");
  EXPECT_TRUE(testing_support::screen_hash_is(0x3582E82428A25F58ull, "strategic_map_demo"));
  testing_support::release_demo_world();
}

TEST(StrategicMap, MapPictureLoadsOnceAndAMissingOneIsRetried) {
  std::string dir = testing_support::install_demo_world("map_once");
  testing_support::Harness h;
  draw_strategic_map();
  uint64_t first = testing_support::screen_hash();
  std::filesystem::remove(dir + "/MMAP.DAT");
  draw_strategic_map();  // not read again
  EXPECT_EQ(testing_support::screen_hash(), first);
  EXPECT_EQ(map_loaded, 1);

  // Without the archive the map is composed over the empty picture, and the
  // next call tries again.
  reset_map_state();
  draw_strategic_map();
  EXPECT_EQ(map_loaded, 0);
  EXPECT_EQ(seed_pixel(0), kRomanColour);  // the empty picture is one area, all Roman now
  testing_support::release_demo_world();
}

TEST(StrategicMap, SeedOffTheScreenOrAlreadyPaintedIsSkipped) {
  testing_support::install_demo_world("map_seeds");
  testing_support::Harness h;
  for (int p = 0; p < kProvinceCount; ++p) Province(p).set_status(0);
  Province(5).set_status(1);
  ds_set_u16(static_cast<uint16_t>(kProvinceFillSeeds + 4 * 5), 320);
  draw_strategic_map();
  EXPECT_EQ(std::count(vga_screen, vga_screen + kPageSize, kRomanColour), 0);
  testing_support::release_demo_world();
}

TEST(StrategicMap, MapIconSkipsFramesTheBankLacks) {
  testing_support::Harness h;
  std::memset(vga_screen, 3, kPageSize);
  reset_display_state();
  SpriteBank saved = std::move(init_sprites);
  init_sprites.frames.clear();
  draw_map_icon(2, 0);
  draw_map_icon(1000, 0);
  init_sprites = std::move(saved);
  EXPECT_EQ(std::count(vga_screen, vga_screen + kPageSize, 3), static_cast<long>(kPageSize));
}

}  // namespace

// The demo font sets capitals a row below the pen, so the button texts
// must find room inside the raised boxes' inner frame: for the label and for
// the years of every width, no pixel of ink lies on or beside a frame line.
TEST(StrategicMap, DemoButtonTextsStandClearOfTheirFrames) {
  testing_support::install_demo_world("map_buttons");
  testing_support::Harness h;
  EXPECT_EQ(ds_rect(kEndTurnButton), gamedata::kDemoEndTurnButton);
  EXPECT_EQ(ds_rect(kMenuButton), gamedata::kDemoMenuButton);
  // The raised box's lines, in the order they are laid: sides and the inner
  // frame in 8, then the dark bottom edge in 0 and the light top edge in 15.
  auto line_colour = [](const Rect& r, int x, int y) -> int {
    int c = -1;
    if (x == r.x0 || x == r.x1 || ((x == r.x0 + 1 || x == r.x1 - 1) && y > r.y0 && y < r.y1)) c = 8;
    const bool inner_rows = y >= r.y0 + 3 && y <= r.y1 - 3, inner_cols = x >= r.x0 + 3 && x <= r.x1 - 3;
    if (((x == r.x0 + 3 || x == r.x1 - 3) && inner_rows) || ((y == r.y0 + 3 || y == r.y1 - 3) && inner_cols)) c = 8;
    if (y == r.y1 || (y == r.y1 - 1 && x > r.x0 && x < r.x1)) c = 0;
    if (y == r.y0 || (y == r.y0 + 1 && x > r.x0 && x < r.x1)) c = 15;
    return c;
  };
  auto check = [&line_colour](const Rect& r, const std::string& what) {
    int faults = 0;
    for (int y = r.y0; y <= r.y1; ++y)
      for (int x = r.x0; x <= r.x1; ++x) {
        const int want = line_colour(r, x, y), got = vga_screen[y * kScreenWidth + x];
        if (want >= 0) {
          if (got != want && faults++ < 5) ADD_FAILURE() << what << ": frame overdrawn at " << x << "," << y;
          continue;
        }
        if (got == kPanelFill) continue;
        bool near = false;
        for (int dy = -1; dy <= 1; ++dy)
          for (int dx = -1; dx <= 1; ++dx) near = near || line_colour(r, x + dx, y + dy) >= 0;
        if (near && faults++ < 5) ADD_FAILURE() << what << ": ink at " << x << "," << y << " touches the frame";
      }
    EXPECT_EQ(faults, 0) << what;
  };
  for (uint16_t t : {0, 174, 275, 1275, 65535}) {  // 275 BC, 101 BC, 0 AD, 1000 AD, 65260 AD
    set_turn(t);
    draw_strategic_map();
    check(gamedata::kDemoMenuButton, year_text(t));
    check(gamedata::kDemoEndTurnButton, "END TURN");
    if (t == 0) testing_support::save_screen_png("strategic_map_buttons");
  }
  testing_support::release_demo_world();
}
