// The boxes the province and Rome screen's items open over the screen, on the
// demo: the fleet purchase box over the fleet menu and the status panel, and
// every menu that stands in the screen's menu box over the screen's menu. A
// text line behind a box is hidden, its rows all under the box, or whole: no
// top or bottom edge of a box runs through a line, whose other half would
// read as other letters ("People: 3000" cut at its top reads like 5000).
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/fonts.h"
#include "engine/menus.h"
#include "engine/text.h"
#include "provinces/fleets_and_taxes.h"
#include "provinces/legions.h"
#include "provinces/province_screen.h"
#include "support/demo_world_fixture.h"
#include "support/harness.h"
#include "support/panel_frame.h"
#include "world/campaign_state.h"
#include "world/status_panels.h"

namespace {

using testing_support::ink_box;

struct Line {
  std::string what;
  Rect ink;
};

bool overlap(const Rect& a, const Rect& b) { return a.x0 <= b.x1 && b.x0 <= a.x1 && a.y0 <= b.y1 && b.y0 <= a.y1; }

class ScreenBoxes : public ::testing::Test {
 protected:
  void SetUp() override {
    testing_support::install_demo_world("screen_boxes");
    testing_support::load_panel_banks();
  }
  void TearDown() override {
    testing_support::release_panel_banks();
    testing_support::release_demo_world();
  }

  // Each line of a text whose lines start again at x, one line pitch apart.
  static void add_lines(std::vector<Line>& lines, const std::string& what, const std::string& text, int x, int y) {
    const int pitch = current_font().height() + current_font().line_gap();
    size_t start = 0;
    for (int k = 0; start <= text.size(); ++k) {
      const size_t end = std::min(text.find('\n', start), text.size());
      const std::string line = text.substr(start, end - start);
      const Rect ink = ink_box([&line, x, y, pitch, k] { draw_text(line, x, y + k * pitch); });
      if (ink.x0 <= ink.x1) lines.push_back({what + " \"" + line + "\"", ink});
      start = end + 1;
    }
  }
  static void add_middle(std::vector<Line>& lines, const std::string& text, int x, int y) {
    lines.push_back({"\"" + text + "\"", ink_box([&text, x, y] { draw_text_middle(text, x, y); })});
  }

  // The lines of the status panel of province p, each where the panel draws
  // it, in the states below.
  static std::vector<Line> status_panel_lines(int p) {
    std::vector<Line> lines;
    for (int k = 0; k < 9; ++k) {
      testing_support::set_status_panel_state(p, k);
      Province province(p);
      province.set_tax_income(static_cast<uint8_t>(k * 31));
      province.set_population(static_cast<int16_t>(k % 2 ? uint16_t{65535} : uint16_t{3000}));
      set_treasury(k % 2 ? 65535 : 400);
      add_middle(lines, mood_title(p), 239, 86);
      add_lines(lines, "province line", province_block(p), 171, 106);
      add_lines(lines, "rank line", rank_and_treasury_line(), 171, 156);
      add_middle(lines, difficulty_line(), 239, 180);
    }
    return lines;
  }
  // The title and the labels of a menu, each where the menu draws it.
  static std::vector<Line> menu_lines(uint16_t menu) {
    std::vector<Line> lines = {{"title of menu " + std::to_string(menu), ink_box([menu] { draw_menu_title(menu); })}};
    const MenuDescriptor m(menu);
    for (int i = 0; i < m.item_count(); ++i)
      lines.push_back({"label \"" + std::string(m.item(i).label_text()) + "\"",
                       ink_box([menu, i] { draw_menu_item(menu, i, false); })});
    return lines;
  }

  // Every line behind the box lies in the box's rows.
  static void expect_whole_or_hidden(const Rect& box, const std::vector<Line>& lines) {
    ASSERT_LE(box.x0, box.x1);
    for (const Line& line : lines) {
      if (line.ink.x0 > line.ink.x1 || !overlap(box, line.ink)) continue;
      EXPECT_TRUE(line.ink.y0 >= box.y0 && line.ink.y1 <= box.y1)
          << line.what << " on rows " << line.ink.y0 << ".." << line.ink.y1 << " behind the box on rows " << box.y0
          << ".." << box.y1;
    }
  }

  testing_support::Harness harness;
};

TEST_F(ScreenBoxes, ThePurchaseBoxHidesOrLeavesWholeEachLineBehindIt) {
  // The box as the purchase draws it: its first two items' labels only.
  MenuDescriptor quantity(kQuantityMenu);
  const uint8_t items = quantity.item_count();
  quantity.set_item_count(2);
  const Rect box = ink_box([] { draw_menu(kQuantityMenu, 2); });
  quantity.set_item_count(items);
  for (int p : {0, 5}) {  // Rome and a province
    SCOPED_TRACE(p);
    std::vector<Line> lines = status_panel_lines(p);
    for (uint16_t ships : {0, 999}) {
      for (int t = 0; t < 3; ++t) Fleet(0).set_ships(t, ships);
      draw_count_menu(0);  // the counts written into the labels
      for (const Line& l : menu_lines(kFleetMenu)) lines.push_back(l);
    }
    add_middle(lines, std::string(ds_string_at(kFleetNames)), 109, 183);
    expect_whole_or_hidden(box, lines);
  }
}

TEST_F(ScreenBoxes, TheMenusInTheScreensMenuBoxHideOrLeaveWholeEachLineBehindThem) {
  const uint16_t menus[] = {kTaxRateMenu, kEmpireTaxMenu, kReliefMenu,   kGamesMenu,
                            kLegionMenu,  kLegionKindMenu, kFleetMenu};
  for (int p : {0, 5}) {
    std::vector<Line> lines = status_panel_lines(p);
    for (const Line& l : menu_lines(p == 0 ? kRomeMenu : kProvinceMenu)) lines.push_back(l);
    for (uint16_t menu : menus) {
      SCOPED_TRACE("menu " + std::to_string(menu) + " over province " + std::to_string(p));
      expect_whole_or_hidden(ink_box([menu] { draw_menu(menu, 1); }), lines);
    }
  }
}

}  // namespace
