#include "world/status_panels.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "engine/archive.h"
#include "engine/boxes.h"
#include "engine/display.h"
#include "engine/ds_image.h"
#include "engine/input.h"
#include "engine/menus.h"
#include "engine/sprites.h"
#include "engine/text.h"
#include "support/demo_world_fixture.h"
#include "support/harness.h"
#include "support/panel_frame.h"
#include "world/campaign_state.h"

namespace {

class StatusPanels : public ::testing::Test {
 protected:
  void SetUp() override {
    testing_support::install_demo_world("status_panels");
    testing_support::load_panel_banks();
    std::memset(vga_screen, 2, kPageSize);
  }
  void TearDown() override {
    testing_support::release_panel_banks();
    testing_support::release_demo_world();
  }

  static std::string word(uint16_t table, int i) { return std::string(ds_string_at(static_cast<uint16_t>(table + 2 * i))); }
  static std::string text(uint16_t at) { return std::string(ds_text(at)); }
  static std::string label(int k) { return std::string(MenuDescriptor(kFleetMenu).item(k).label_text()); }

  testing_support::Harness harness;
};

TEST_F(StatusPanels, MoodIsTruncatedAndKeptToItsFourWords) {
  struct Case {
    int loyalty, margin, unrest, mood;
  };
  for (Case c : {Case{40, 10, 70, 0}, Case{99, 20, 1, 3}, Case{50, 10, 10, 2}}) {
    Province p(3);
    p.set_loyalty(static_cast<int8_t>(c.loyalty));
    p.set_revolt_margin(static_cast<int8_t>(c.margin));
    p.set_unrest(static_cast<int8_t>(c.unrest));
    EXPECT_EQ(mood_title(3), text(kMoodTitleText) + word(kMoodWords, c.mood)) << c.loyalty << "/" << c.unrest;
  }
}

TEST_F(StatusPanels, ProvinceBlockReadsTheRecord) {
  for (auto [training, rating] : {std::pair{99, 3}, std::pair{24, 0}, std::pair{25, 1}}) {
    Province p(0);
    p.set_troop_training(static_cast<uint8_t>(training));
    p.set_tax_income(17);
    p.set_population(12345);
    EXPECT_EQ(province_block(0), text(kStatusLineText) + word(kStatusWords, p.status()) + text(kTaxLineText) + "17" +
                                     text(kPopulationLineText) + "12345" + text(kTrainingLineText) +
                                     word(kRatingWords, rating))
        << training;
  }
}

TEST_F(StatusPanels, DifficultyNamesTheCommonLevelOrTheMixedOne) {
  const uint8_t same[4] = {2, 2, 2, 2}, mixed[4] = {2, 2, 1, 2};
  ds_write(kDifficultyLevels, same, 4);
  EXPECT_EQ(difficulty_line(), word(kDifficultyNames, 2) + text(kDifficultyLineText));
  ds_write(kDifficultyLevels, mixed, 4);
  EXPECT_EQ(difficulty_line(), word(kDifficultyNames, 4) + text(kDifficultyLineText));
}

TEST_F(StatusPanels, RankLineShowsATreasuryOfZero) {
  set_rank(2);
  set_treasury(0);
  EXPECT_EQ(rank_and_treasury_line(), text(kRankLineText) + word(kRankTitles, 2) + text(kTreasuryLineText) + "0");
}

TEST_F(StatusPanels, CountMenuWritesTheCountsAfterTheFirstSpaceCutTo11Bytes) {
  ds_write(kShipCountText, reinterpret_cast<const uint8_t*>(" ships of war"), 14);
  Fleet(1).set_ships(0, 1234);
  Fleet(1).set_ships(1, 0);
  Fleet(1).set_ships(2, 12);
  const std::string first_word = label(0).substr(0, label(0).find(' ') + 1);
  draw_count_menu(1);
  EXPECT_EQ(label(0), first_word + "1234 ships ");  // 4 digits and 7 bytes of the text
  EXPECT_EQ(label(1).substr(label(1).find(' ') + 1), "0 ships of ");
  EXPECT_EQ(label(2).substr(label(2).find(' ') + 1), "12 ships of");

  // A label without a space is left as it is.
  const uint16_t no_space = MenuDescriptor(kFleetMenu).item(0).label();
  ds_write(no_space, reinterpret_cast<const uint8_t*>("Galleys"), 8);
  draw_count_menu(1);
  EXPECT_EQ(label(0), "Galleys");
}

TEST_F(StatusPanels, CountMenuWaitsForTheButtonToBeReleased) {
  harness.events.mouse_button_at(0, SDL_BUTTON_LEFT, true, 10, 10);
  harness.events.mouse_button_at(30, SDL_BUTTON_LEFT, false, 10, 10);
  present_with_cursor();
  ASSERT_NE(mouse_buttons, 0u);
  draw_count_menu(0);
  EXPECT_GE(current_tick(), 30u);
  EXPECT_EQ(mouse_buttons, 0u);
}

// The panels as the Rome screen shows them, for a person to look at.
TEST_F(StatusPanels, DemoPanelsPicture) {
  draw_count_menu(0);
  testing_support::save_screen_png("fleet_count_menu_demo");
  std::memset(vga_screen, 2, kPageSize);
  draw_rank_and_treasury();
  draw_province_panel(0);
  testing_support::save_screen_png("status_panels_demo");
  const std::vector<uint8_t> shown(vga_screen, vga_screen + kPageSize);
  // The face of Rome's mood stands where the panel puts it.
  EXPECT_FALSE(init2_sprites.frames.empty());
  const Rect face = testing_support::ink_box([] { draw_bank_frame(init2_sprites, 2, kMoodFaceX, kMoodFaceY); });
  ASSERT_LE(face.x0, face.x1);
  int inked = 0;
  for (int y = face.y0; y <= face.y1; ++y)
    for (int x = face.x0; x <= face.x1; ++x) inked += shown[y * kScreenWidth + x] != shown[82 * kScreenWidth + 300];
  EXPECT_GT(inked, 0);
}

// The face of each mood stands inside the panel and clear of its lines, the
// status word at its widest.
TEST_F(StatusPanels, MoodFacesStandInsideThePanelClearOfItsLines) {
  const std::vector<uint8_t> panel = testing_support::page_after([] { draw_picture_panel(kStatusPanelX, kStatusPanelY); });
  SpriteBank faces;
  std::swap(faces, init2_sprites);
  for (int status = 0; status < 5; ++status) {
    Province(0).set_status(static_cast<uint8_t>(status));
    const std::vector<uint8_t> texts = testing_support::page_after([] {
      draw_rank_and_treasury();
      draw_province_panel(0);
    });
    for (int mood = 0; mood < 4; ++mood) {
      SCOPED_TRACE(std::to_string(status) + "/" + std::to_string(mood));
      const Rect face = testing_support::ink_box([&faces, mood] { draw_bank_frame(faces, mood, kMoodFaceX, kMoodFaceY); });
      ASSERT_LE(face.x0, face.x1);
      EXPECT_TRUE(face.x0 >= kStatusPanelX + 4 && face.x1 <= kStatusPanelX + 146 && face.y0 >= kStatusPanelY + 3 &&
                  face.y1 <= kStatusPanelY + 113);
      for (int y = face.y0 - 1; y <= face.y1 + 1; ++y)
        for (int x = face.x0 - 1; x <= face.x1 + 1; ++x)
          ASSERT_EQ(texts[static_cast<size_t>(y * kScreenWidth + x)], panel[static_cast<size_t>(y * kScreenWidth + x)])
              << "a line's ink at " << x << "," << y;
    }
  }
  std::swap(faces, init2_sprites);
}

using testing_support::ink_box;

bool overlap(const Rect& a, const Rect& b) { return a.x0 <= b.x1 && b.x0 <= a.x1 && a.y0 <= b.y1 && b.y0 <= a.y1; }

// The ships of the fleet menu stand inside its panel, under its title and
// clear of its labels (at the widest counts) and of the fleet's name.
TEST_F(StatusPanels, FleetMenuShipsStandInsideItsPanelClearOfItsTexts) {
  for (int k = 0; k < 3; ++k) Fleet(0).set_ships(k, 999);
  draw_count_menu(0);  // writes the counts into the labels
  const MenuDescriptor menu(kFleetMenu);
  std::vector<Rect> texts = {ink_box([] { draw_menu_title(kFleetMenu); }),
                             ink_box([] { draw_text_middle(ds_string_at(kFleetNames), 109, 183); })};
  for (int i = 0; i < menu.item_count(); ++i)
    texts.push_back(ink_box([&menu, i] {
      draw_text(menu.item(i).label_text(), menu.x0() + menu.item(i).rect().x0 + 11, menu.y0() + menu.item(i).rect().y0);
    }));
  const Rect title = texts[0];
  for (const ShipPicturePoint& at : kShipPicturePoints) {
    const Rect ship = ink_box([&at] { draw_bank_frame(init_sprites, at.frame, at.x, at.y); });
    ASSERT_LE(ship.x0, ship.x1) << at.frame;  // the frame draws
    EXPECT_TRUE(ship.x0 >= menu.x0() + 4 && ship.x1 <= menu.x0() + 146 && ship.y1 <= menu.y0() + 113) << at.frame;
    EXPECT_GT(ship.y0, title.y1) << at.frame;
    for (const Rect& t : texts) EXPECT_FALSE(overlap(ship, t)) << at.frame << " and text at " << t.x0 << "," << t.y0;
  }
}

// A line of the status panel as the panel draws it: the glyphs one text line
// puts down (in the order drawn, a new line wherever the pen goes back or
// changes row) and the ink they leave in their cells.
struct PanelLine {
  std::string text;
  Rect ink{kScreenWidth, kScreenHeight, -1, -1};
};

std::vector<GlyphCell>* observed_cells = nullptr;
void observe_cell(const GlyphCell& cell) { observed_cells->push_back(cell); }

std::vector<PanelLine> drawn_panel_lines(int p, const std::vector<uint8_t>& panel) {
  std::vector<GlyphCell> cells;
  observed_cells = &cells;
  glyph_observer = observe_cell;
  const std::vector<uint8_t> page = testing_support::page_after([p] {
    draw_rank_and_treasury();
    draw_province_panel(p);
  });
  glyph_observer = nullptr;
  std::vector<PanelLine> lines;
  for (size_t i = 0; i < cells.size(); ++i) {
    const GlyphCell& c = cells[i];
    if (i == 0 || c.x <= cells[i - 1].x || c.y != cells[i - 1].y) lines.emplace_back();
    PanelLine& line = lines.back();
    line.text += c.ch;
    for (int y = std::max(c.y, 0); y < std::min(c.y + c.height, kScreenHeight); ++y)
      for (int x = std::max(c.x, 0); x < std::min(c.x + c.width, kScreenWidth); ++x) {
        const size_t at = static_cast<size_t>(y * kScreenWidth + x);
        if (page[at] == panel[at]) continue;
        line.ink.x0 = static_cast<int16_t>(std::min<int>(line.ink.x0, x));
        line.ink.y0 = static_cast<int16_t>(std::min<int>(line.ink.y0, y));
        line.ink.x1 = static_cast<int16_t>(std::max<int>(line.ink.x1, x));
        line.ink.y1 = static_cast<int16_t>(std::max<int>(line.ink.y1, y));
      }
  }
  return lines;
}

// Apart: a clear column or row between the two.
bool apart(const Rect& a, const Rect& b) {
  return a.x1 + 1 < b.x0 || b.x1 + 1 < a.x0 || a.y1 + 1 < b.y0 || b.y1 + 1 < a.y0;
}

std::string where(const Rect& r) {
  return std::to_string(r.x0) + "," + std::to_string(r.y0) + ".." + std::to_string(r.x1) + "," + std::to_string(r.y1);
}

// Every line of the panel, Rome's and a province's, with every word of the
// demo's tables (every rank title the table holds, the one after rank 8
// included, which a saved rank byte can name) and the smallest and widest
// figures its fields hold: each line stands inside the gilt frame with a
// clear pixel, and apart from every other line and from the mood face.
TEST_F(StatusPanels, EveryLineStandsApartInsideTheFrame) {
  // The demo's panel art: the gilt line on columns 3 and 147, rows 3 and 117
  // from the panel's corner, the red band on row 5.
  constexpr Rect kTextArea{kStatusPanelX + 3 + 2, kStatusPanelY + 5 + 2, kStatusPanelX + 147 - 2,
                           kStatusPanelY + 117 - 2};
  constexpr int kTitles = 10, kStates = 20;  // 20: every status word with every rating
  const std::vector<uint8_t> panel =
      testing_support::page_after([] { draw_picture_panel(kStatusPanelX, kStatusPanelY); });
  for (int p : {0, 5}) {
    for (int k = 0; k < kStates; ++k) {
      for (bool widest : {false, true}) {
        testing_support::set_status_panel_state(p, k);
        set_rank(static_cast<uint8_t>(k % kTitles));
        const auto level = static_cast<uint8_t>(k % 4);  // one level mixed in every fifth state
        const uint8_t levels[4] = {level, level, k % 5 == 4 ? static_cast<uint8_t>((k + 1) % 4) : level, level};
        ds_write(kDifficultyLevels, levels, 4);
        Province province(p);
        province.set_tax_income(widest ? 255 : 0);
        province.set_population(static_cast<int16_t>(widest ? uint16_t{65535} : uint16_t{0}));
        set_treasury(widest ? 65535 : 0);

        const std::vector<PanelLine> lines = drawn_panel_lines(p, panel);
        const Rect face = ink_box([k] { draw_bank_frame(init2_sprites, k % 4, kMoodFaceX, kMoodFaceY); });  // mood
        ASSERT_LE(face.x0, face.x1);
        ASSERT_GE(lines.size(), 6u);
        for (size_t i = 0; i < lines.size(); ++i) {
          const PanelLine& a = lines[i];
          SCOPED_TRACE("province " + std::to_string(p) + ", state " + std::to_string(k) + ": \"" + a.text + "\" at " +
                       where(a.ink));
          ASSERT_LE(a.ink.x0, a.ink.x1);
          EXPECT_TRUE(a.ink.x0 >= kTextArea.x0 && a.ink.x1 <= kTextArea.x1 && a.ink.y0 >= kTextArea.y0 &&
                      a.ink.y1 <= kTextArea.y1)
              << "out of the frame's inside " << where(kTextArea);
          EXPECT_TRUE(apart(a.ink, face)) << "on the mood face at " << where(face);
          for (size_t j = i + 1; j < lines.size(); ++j)
            EXPECT_TRUE(apart(a.ink, lines[j].ink)) << "on \"" << lines[j].text << "\" at " << where(lines[j].ink);
        }
      }
    }
  }
}

}  // namespace

using testing_support::expect_clear_of_frame;
using testing_support::page_after;

// Every line of the status panel (province and Rome) and of the fleet menu,
// with each of its words and the largest numbers, leaves a clear pixel
// between its ink and the panel's frame lines.
TEST_F(StatusPanels, TextsStandClearOfThePanelFrame) {
  const std::vector<uint8_t> status_panel = page_after([] { draw_picture_panel(164, 79); });
  std::vector<uint8_t> status_texts = status_panel;
  set_treasury(65535);
  for (int k = 0; k < 8; ++k) {
    for (int p : {0, 5}) {  // Rome and a province
      testing_support::set_status_panel_state(p, k);
      Province province(p);
      province.set_tax_income(255);
      province.set_population(static_cast<int16_t>(uint16_t{65535}));  // drawn unsigned: the widest figure
      const uint8_t levels[4] = {static_cast<uint8_t>(k % 4), static_cast<uint8_t>(k % 4), static_cast<uint8_t>(k % 4),
                                 static_cast<uint8_t>(k % 5 == 4 ? (k + 1) % 4 : k % 4)};
      ds_write(kDifficultyLevels, levels, 4);
      const std::vector<uint8_t> drawn = page_after([p] {
        draw_rank_and_treasury();
        draw_province_panel(p);
      });
      for (size_t i = 0; i < drawn.size(); ++i)
        if (drawn[i] != status_panel[i]) status_texts[i] = drawn[i];
    }
  }
  std::copy(status_texts.begin(), status_texts.end(), vga_screen);
  testing_support::save_screen_png("status_panel_widest_texts");
  expect_clear_of_frame(status_panel, status_texts, 164, 79, "status panel");

  const MenuDescriptor menu(kFleetMenu);
  const std::vector<uint8_t> menu_panel = page_after([&menu] { draw_picture_panel(menu.x0(), menu.y0()); });
  std::vector<uint8_t> menu_texts = menu_panel;
  for (int a = 0; a < 3; ++a) {
    for (int t = 0; t < 3; ++t) Fleet(a).set_ships(t, 65535);
    const std::vector<uint8_t> drawn = page_after([a] { draw_count_menu(a); });
    for (size_t i = 0; i < drawn.size(); ++i)
      if (drawn[i] != menu_panel[i]) menu_texts[i] = drawn[i];
  }
  std::copy(menu_texts.begin(), menu_texts.end(), vga_screen);
  testing_support::save_screen_png("fleet_menu_widest_texts");
  expect_clear_of_frame(menu_panel, menu_texts, menu.x0(), menu.y0(), "fleet menu");
}
