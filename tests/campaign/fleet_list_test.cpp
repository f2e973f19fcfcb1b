// The fleets list as the player reads it, on the demo: the map's fleet panel,
// and the fleet order's picker and prompt. Every figure of a row stands under
// its own heading, so that no count reads as another column's.
#include <SDL.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "campaign/fleet_orders.h"
#include "campaign/fleet_panel.h"
#include "engine/boxes.h"
#include "engine/display.h"
#include "engine/fonts.h"
#include "support/demo_world_fixture.h"
#include "support/harness.h"
#include "world/campaign_state.h"
#include "world/strategic_map.h"

namespace {

using Screen = std::vector<uint8_t>;

constexpr int kMareTyrrhenum = 30;
constexpr uint8_t kInk = 0;  // the rows' and the headings' text colour
// Columns searched for ink: inside the boxes, right of the picker's item marks.
constexpr int kFirstColumn = 20, kLastColumn = 314;

struct Span {
  int first, last;
  bool within(const Span& o) const { return first >= o.first && last <= o.last; }
  bool meets(const Span& o) const { return first <= o.last && o.first <= last; }
};

// The runs of ink of a text line drawn at y, split where four or more columns
// are blank: a space leaves five, no gap inside a word or a figure is that wide.
std::vector<Span> ink_runs(const Screen& s, int y) {
  const int h = current_font().height();
  std::vector<Span> runs;
  int blank = 99;
  for (int x = kFirstColumn; x <= kLastColumn; ++x) {
    bool ink = false;
    for (int r = y; r < y + h; ++r) ink = ink || s[static_cast<size_t>(r * kScreenWidth + x)] == kInk;
    if (!ink) {
      ++blank;
      continue;
    }
    if (blank >= 4) runs.push_back({x, x});
    runs.back().last = x;
    blank = 0;
  }
  return runs;
}

// The column right of a line's last ink is the panel's fill on every row of
// the line: the text keeps clear of the box's frame.
bool clear_after(const Screen& s, int y, int x) {
  for (int r = y; r < y + current_font().height(); ++r)
    if (s[static_cast<size_t>(r * kScreenWidth + x)] != kPanelFill) return false;
  return true;
}

std::string spans_text(const std::vector<Span>& spans) {
  std::string out;
  for (const Span& s : spans) out += " " + std::to_string(s.first) + ".." + std::to_string(s.last);
  return out;
}

// The name of each row stands before the first heading; every other figure
// shares its columns with its own heading (the narrower of the two lies
// within the wider) and meets no other heading. No line ends against the
// box's frame.
void expect_figures_under_headings(const Screen& s, int heading_y, const std::vector<int>& row_ys) {
  const std::vector<Span> headings = ink_runs(s, heading_y);
  SCOPED_TRACE("headings:" + spans_text(headings));
  ASSERT_FALSE(headings.empty());
  EXPECT_TRUE(clear_after(s, heading_y, headings.back().last + 1));
  for (int y : row_ys) {
    const std::vector<Span> figures = ink_runs(s, y);
    SCOPED_TRACE("row at " + std::to_string(y) + ":" + spans_text(figures));
    ASSERT_EQ(figures.size(), headings.size() + 1);
    EXPECT_LT(figures[0].last, headings[0].first);
    EXPECT_TRUE(clear_after(s, y, figures.back().last + 1));
    for (size_t i = 0; i < headings.size(); ++i) {
      const Span& figure = figures[i + 1];
      EXPECT_TRUE(figure.within(headings[i]) || headings[i].within(figure)) << "column " << i;
      for (size_t j = 0; j < headings.size(); ++j) {
        if (j == i) continue;
        EXPECT_FALSE(figure.meets(headings[j])) << "column " << i << " meets heading " << j;
      }
    }
  }
}

class FleetList : public ::testing::Test {
 protected:
  void SetUp() override {
    testing_support::install_demo_world(::testing::UnitTest::GetInstance()->current_test_info()->name());
    harness.events.mouse_move_at(0, 319, 199);  // the cursor off the list
    // The three fleets in one sea, with the widest figures a game reaches:
    // 999 ships of a type, the 38th legion of a province (XXXVIII) aboard,
    // no legion aboard, and each of the three order words.
    struct Row {
      uint16_t ships[3];
      int cargo;  // army slot, or kNone
      uint8_t status;
    } rows[kPlayerFleetCount] = {{{4, 0, 1}, kLegionIII, 0}, {{999, 999, 999}, kNone, 1}, {{0, 12, 999}, kLegion38, 2}};
    Army(kLegion38).set_number(38);
    Army(kLegion38).set_fleet(2);
    Army(kLegion38).set_position(kMareTyrrhenum);
    for (int f = 0; f < kPlayerFleetCount; ++f) {
      Fleet fleet(f);
      for (int t = 0; t < 3; ++t) fleet.set_ships(t, rows[f].ships[t]);
      fleet.set_position(kMareTyrrhenum);
      fleet.set_cargo(static_cast<uint8_t>(rows[f].cargo));
      fleet.set_status(rows[f].status);
    }
  }
  void TearDown() override {
    reset_fleet_orders_state();
    testing_support::release_demo_world();
  }
  void snapshot_at(uint32_t tick, Screen& into, const std::string& png) {
    harness.events.at(tick, [&into, png] {
      into.assign(vga_screen, vga_screen + kPageSize);
      testing_support::save_screen_png(png);
    });
  }
  static constexpr int kLegionIII = 2, kLegion38 = 5;
  testing_support::Harness harness{400};
};

TEST_F(FleetList, TheMapsFleetPanelPutsEachFigureUnderItsHeading) {
  Screen shown;
  snapshot_at(5, shown, "fleet_list_panel");
  harness.events.key_at(10, SDLK_SPACE);
  show_fleet_panel();
  ASSERT_EQ(shown.size(), kPageSize);
  // The panel of three rows: (3 + 3) lines and 12 rows more, centred.
  const int h = current_font().height(), g = current_font().line_gap();
  const int top = (200 - (6 * h + g + 12)) / 2, first_row = top + 3 * h + g + 5;
  expect_figures_under_headings(shown, top + 2 * h + 6, {first_row, first_row + h, first_row + 2 * h});
}

TEST_F(FleetList, TheFleetOrdersPickerAndPromptPutEachFigureUnderItsHeading) {
  draw_strategic_map();
  Screen picker, prompt;
  snapshot_at(5, picker, "fleet_list_picker");
  harness.events.key_at(10, '1');
  snapshot_at(20, prompt, "fleet_list_prompt");
  harness.events.key_at(25, SDLK_ESCAPE);
  run_fleet_orders(kMareTyrrhenum);
  ASSERT_EQ(picker.size(), kPageSize);
  ASSERT_EQ(prompt.size(), kPageSize);
  // The picker under its title line: the header, then a row every h + 2.
  const int h = current_font().height(), g = current_font().line_gap(), top = h + 7;
  {
    SCOPED_TRACE("picker");
    expect_figures_under_headings(picker, top, {top + h + 2, top + 2 * (h + 2), top + 3 * (h + 2)});
  }
  {
    SCOPED_TRACE("prompt");
    expect_figures_under_headings(prompt, 5, {h + g + 5});
  }
}

}  // namespace
