// The boxes the province and Rome screen's items open over the screen, on the
// demo: the fleet purchase box over the fleet menu and the status panel, and
// every menu that stands in the screen's menu box over the screen's menu. A
// text line behind a box is hidden, its rows all under the box, or whole: no
// top or bottom edge of a box runs through a line, whose other half would
// read as other letters ("People: 3000" cut at its top reads like 5000).
// The message boxes and questions of these screens and of the race's menus
// also keep a number, the word after a label and a line's last word (its
// values: a price, a status, a mood) whole or hidden where their sides cross
// a line.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "arena/chariot_race_state.h"
#include "engine/message_box.h"

#include "engine/display.h"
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

// A text line as drawn: its ink, and the ink of each of its values (its
// numbers, the word after each label and its last word), found as the runs
// of ink columns between the spaces.
struct Line {
  std::string what;
  Rect ink;
  std::vector<Rect> values = {};
};

bool is_value(const std::vector<std::string>& words, size_t k) {
  if (k + 1 == words.size() || (k > 0 && words[k - 1].back() == ':')) return true;
  for (char c : words[k])
    if (std::isdigit(static_cast<unsigned char>(c))) return true;
  return false;
}

// A space is four blank columns and a letter keeps one before it, so a
// gap of three blank columns or more parts two words.
constexpr int kWordGap = 3;

Line drawn_line(const std::string& what, const std::string& text, const std::function<void()>& draw) {
  const std::vector<uint8_t> page = testing_support::page_after(draw);
  Line line{what, Rect{kScreenWidth, kScreenHeight, -1, -1}};
  std::vector<Rect> runs;
  int blank = kWordGap;
  for (int x = 0; x < kScreenWidth; ++x) {
    int top = kScreenHeight, bottom = -1;
    for (int y = 0; y < kScreenHeight; ++y)
      if (page[static_cast<size_t>(y * kScreenWidth + x)] != 255) {
        top = std::min(top, y);
        bottom = y;
      }
    if (bottom < 0) {
      ++blank;
      continue;
    }
    if (blank >= kWordGap) runs.push_back(Rect{static_cast<int16_t>(x), static_cast<int16_t>(top), static_cast<int16_t>(x), static_cast<int16_t>(bottom)});
    Rect& r = runs.back();
    r.x1 = static_cast<int16_t>(x);
    r.y0 = static_cast<int16_t>(std::min<int>(r.y0, top));
    r.y1 = static_cast<int16_t>(std::max<int>(r.y1, bottom));
    blank = 0;
  }
  if (runs.empty()) return line;
  line.ink = Rect{runs.front().x0, kScreenHeight, runs.back().x1, -1};
  for (const Rect& r : runs) {
    line.ink.y0 = std::min(line.ink.y0, r.y0);
    line.ink.y1 = std::max(line.ink.y1, r.y1);
  }
  std::vector<std::string> words;
  for (size_t at = 0; (at = text.find_first_not_of(' ', at)) != std::string::npos;) {
    const size_t end = std::min(text.find(' ', at), text.size());
    words.push_back(text.substr(at, end - at));
    at = end;
  }
  if (words.size() != runs.size()) {
    ADD_FAILURE() << what << ": " << runs.size() << " runs of ink for " << words.size() << " words";
    return line;
  }
  for (size_t k = 0; k < words.size(); ++k)
    if (is_value(words, k)) line.values.push_back(runs[k]);
  return line;
}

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
      const Line l = drawn_line(what + " \"" + line + "\"", line, [&line, x, y, pitch, k] { draw_text(line, x, y + k * pitch); });
      if (l.ink.x0 <= l.ink.x1) lines.push_back(l);
      start = end + 1;
    }
  }
  static void add_middle(std::vector<Line>& lines, const std::string& text, int x, int y) {
    lines.push_back(drawn_line("\"" + text + "\"", text, [&text, x, y] { draw_text_middle(text, x, y); }));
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
    const MenuDescriptor m(menu);
    const std::string title(m.title_text());
    std::vector<Line> lines = {drawn_line("title \"" + title + "\"", title, [menu] { draw_menu_title(menu); })};
    for (int i = 0; i < m.item_count(); ++i) {
      const std::string label(m.item(i).label_text());
      lines.push_back(drawn_line("label \"" + label + "\"", label, [menu, i] { draw_menu_item(menu, i, false); }));
    }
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

  // As above, and where a side of the box crosses a line, each of the
  // line's values lies wholly on one side of it.
  static void expect_values_whole_or_hidden(const std::string& what, const Rect& box, const std::vector<Line>& lines) {
    for (const Line& line : lines) {
      if (line.ink.x0 > line.ink.x1 || !overlap(box, line.ink)) continue;
      const std::string where = what + ": the box " + std::to_string(box.x0) + "," + std::to_string(box.y0) + ".." +
                                std::to_string(box.x1) + "," + std::to_string(box.y1) + " over " + line.what;
      EXPECT_TRUE(line.ink.y0 >= box.y0 && line.ink.y1 <= box.y1)
          << where << ", cut through its rows " << line.ink.y0 << ".." << line.ink.y1;
      for (const Rect& v : line.values)
        EXPECT_TRUE(v.x1 < box.x0 || v.x0 > box.x1 || (v.x0 >= box.x0 && v.x1 <= box.x1))
            << where << ", a value on columns " << v.x0 << ".." << v.x1 << " cut sideways";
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

// Every message box and question the province and Rome screen, its games and
// the race's menus can open, by the offsets the screens show them from, with
// the menu that stands in the menu panel behind it and the status panel of
// Rome or of a province.
TEST_F(ScreenBoxes, TheMessagesOverThePanelsKeepEachLineWholeOrHidden) {
  using Texts = std::vector<std::string>;
  const auto at = [](uint16_t offset) { return Texts{std::string(ds_text(offset))}; };
  const auto pointed = [](uint16_t pointer) { return Texts{std::string(ds_string_at(pointer))}; };
  Texts plunder, bribes, upgrades;
  for (int t = 1; t <= 255; ++t)  // a province's treasure is a byte
    plunder.push_back(std::string(ds_text(kPlunderTakenText)) + std::to_string(t) +
                      std::string(ds_text(kPlunderTakenAfterText)));
  for (int k = 0; k < 3; ++k)
    bribes.push_back(std::string(ds_string_at(static_cast<uint16_t>(kSlowRivalTexts + 2 * k))) +
                     std::string(ds_string_at(kSlowRivalTail)));
  for (int a = 0; a < kLegionCount; ++a)
    if (!Army(a).is_free())
      for (uint16_t tail : {kUpgradedFrom0Text, kUpgradedFrom1Text})
        upgrades.push_back(std::string(ds_text(Army(a).name_offset())) + std::string(ds_text(tail)));
  const Texts fleet_refusals = {std::string(ds_text(kNoPortText)), std::string(ds_text(kNoFleetsAtRankText)),
                                std::string(ds_text(kEnemyFleetAtPortText)), std::string(ds_text(kNoFleetSlotText)),
                                std::string(ds_text(kFleetLimitText))};
  Texts legion_refusals;
  for (uint16_t t : {kNoLegionSlotText, kLegionLimitText, kKind1RankText, kKind2RankText, kTooFewPeopleText,
                     kLegionNoMoneyText, kFullStrengthText, kHighestKindText})
    legion_refusals.emplace_back(ds_text(t));
  const std::vector<int> rome{0}, province{5}, both{0, 5};
  const struct {
    const char* name;
    Texts texts;
    bool question;
    std::vector<uint16_t> menus;  // what the menu panel may show behind it
    std::vector<int> provinces;
  } cases[] = {
      {"no army to plunder", at(kNoArmyToPlunderText), false, {kProvinceMenu}, province},
      {"plunder question", at(kPlunderQuestionText), true, {kProvinceMenu}, province},
      {"plunder taken", plunder, false, {kProvinceMenu}, province},
      {"nothing to plunder", at(kNoTreasureText), false, {kProvinceMenu}, province},
      {"relief too dear", pointed(kReliefShortTextPtr), false, {kProvinceMenu, kReliefMenu}, province},
      {"relief given", pointed(kReliefGivenTextPtr), false, {kReliefMenu}, province},
      {"fleet refused", fleet_refusals, false, {kProvinceMenu, kRomeMenu}, both},
      {"legion refused", legion_refusals, false, {kLegionMenu, kLegionKindMenu}, both},
      {"legion upgraded", upgrades, false, {kLegionMenu}, both},
      {"race held", at(kRaceHeldText), false, {kGamesMenu}, rome},
      {"race too dear", at(kRaceNoMoneyText), false, {kGamesMenu}, rome},
      {"games too dear", at(kGamesNoMoneyText), false, {kGamesMenu}, rome},
      {"games question", at(kGamesQuestionText), true, {kGamesMenu}, rome},
      {"games held", at(kGamesHeldText), false, {kGamesMenu}, rome},
      {"race without a bet", at(kRaceWithoutBetText), true, {kRaceMenu}, rome},
      {"leave the races", pointed(kLeaveRaceText), true, {kRaceMenu}, rome},
      {"preparation too dear", pointed(kNoMoneyText), false, {kPreparationMenu}, rome},
      {"no more bribes", at(kNoMoreSlowingText), false, {kPreparationMenu}, rome},
      {"bribe", bribes, false, {kPreparationMenu}, rome},
      {"better feed", pointed(kFasterHorseText), false, {kPreparationMenu}, rome},
      {"long whip", pointed(kMoreLashesText), false, {kPreparationMenu}, rome},
      {"bought already", pointed(kAlreadyBoughtText), false, {kPreparationMenu}, rome},
  };
  for (int p : both) {
    const std::vector<Line> panel = status_panel_lines(p);
    for (const auto& c : cases) {
      if (std::find(c.provinces.begin(), c.provinces.end(), p) == c.provinces.end()) continue;
      for (uint16_t menu : c.menus) {
        std::vector<Line> lines = panel;
        for (const Line& l : menu_lines(menu)) lines.push_back(l);
        for (const std::string& text : c.texts) {
          ASSERT_FALSE(text.empty()) << c.name;
          const Rect box = c.question ? question_box_rect(text) : message_box_rect(text);
          expect_values_whole_or_hidden(std::string(c.name) + " \"" + text + "\" over menu " + std::to_string(menu) +
                                            " and province " + std::to_string(p),
                                        box, lines);
        }
      }
    }
  }
}

// The race's preparation screen with the bribe's box over it, as the player
// sees it: the box drawn is the one the table above checks, each line the
// panels and the menu behind it show stays whole or hidden, and the screen is
// as before once the box is answered.
TEST_F(ScreenBoxes, TheBribeBoxOverThePreparationScreen) {
  // The lines of Rome's panels in each of their states; the screen shows the last.
  std::vector<Line> lines = status_panel_lines(0);
  for (const Line& l : menu_lines(kPreparationMenu)) lines.push_back(l);
  std::memset(vga_screen, 17, kPageSize);
  draw_target = vga_screen;
  draw_rank_and_treasury();
  draw_province_panel(0);
  draw_menu(kPreparationMenu, 1);
  const std::vector<uint8_t> scene(vga_screen, vga_screen + kPageSize);
  const std::string text = std::string(ds_string_at(kSlowRivalTexts)) + std::string(ds_string_at(kSlowRivalTail));
  std::vector<uint8_t> shown;
  harness.events.at(2, [&shown] {
    shown.assign(vga_screen, vga_screen + kPageSize);
    testing_support::save_screen_png("race_preparation_bribe_box");
  });
  harness.events.key_at(3, SDLK_SPACE);
  show_message_box(text);
  ASSERT_EQ(shown.size(), kPageSize) << "the box was shown";
  EXPECT_TRUE(std::equal(scene.begin(), scene.end(), vga_screen)) << "the screen after the box";

  Rect drawn{kScreenWidth, kScreenHeight, -1, -1};
  for (int y = 0; y < kScreenHeight; ++y)
    for (int x = 0; x < kScreenWidth; ++x) {
      const size_t at = static_cast<size_t>(y * kScreenWidth + x);
      if (shown[at] == scene[at]) continue;
      drawn = Rect{static_cast<int16_t>(std::min<int>(drawn.x0, x)), static_cast<int16_t>(std::min<int>(drawn.y0, y)),
                   static_cast<int16_t>(std::max<int>(drawn.x1, x)), static_cast<int16_t>(std::max<int>(drawn.y1, y))};
    }
  EXPECT_TRUE(drawn == message_box_rect(text))
      << "drawn on " << drawn.x0 << "," << drawn.y0 << ".." << drawn.x1 << "," << drawn.y1;
  expect_values_whole_or_hidden("the bribe \"" + text + "\" as drawn", drawn, lines);
}

}  // namespace
