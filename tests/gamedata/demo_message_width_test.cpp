// Every message the demo can show in a box, assembled from its template with
// the widest names, numerals and numbers that can fill it, lies within the
// 320 x 200 screen.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "arena/chariot_race_setup.h"
#include "arena/chariot_race_state.h"
#include "arena/gladiator_data.h"
#include "arena/race_drawing.h"
#include "arena/sprite_trees.h"
#include "battles/land_battle_drawing.h"
#include "battles/land_battle_orders.h"
#include "battles/land_battle_outcome.h"
#include "battles/land_battle_setup.h"
#include "battles/land_battle_state.h"
#include "battles/land_battle_tables.h"
#include "battles/naval_state.h"
#include "campaign/end_of_turn_offsets.h"
#include "campaign/fleet_orders.h"
#include "campaign/game_menu.h"
#include "campaign/game_menu_data.h"
#include "campaign/map_object_info.h"
#include "world/strategic_map.h"
#include "engine/archive.h"
#include "engine/boxes.h"
#include "engine/display.h"
#include "engine/fonts.h"
#include "engine/menus.h"
#include "engine/message_box.h"
#include "engine/text.h"
#include "gamedata/demo/campaign_loop.h"
#include "gamedata/demo/game_menu.h"
#include "provinces/army_picker.h"
#include "provinces/fleets_and_taxes.h"
#include "provinces/horde_report.h"
#include "provinces/legions.h"
#include "provinces/province_screen.h"
#include "support/demo_world_fixture.h"
#include "support/harness.h"
#include "support/panel_frame.h"
#include "world/campaign_state.h"

namespace {

constexpr int kLegionNumbers = 50;          // a province numbers its legions 1..50; the garrison is 0
constexpr int kLastStormLossDigits = 6;     // nine ship counts, each losing at most a fifth

using Texts = std::vector<std::string>;

// The candidate of the greatest width on one line.
std::string widest(const Texts& candidates) {
  std::string best;
  for (const std::string& c : candidates)
    if (text_width(c) > text_width(best)) best = c;
  return best;
}

Texts positions(int first, int last) {
  Texts names;
  for (int p = first; p <= last; ++p) names.emplace_back(name_string(p));
  return names;
}

Texts texts_at(uint16_t table, int first, int last) {
  Texts texts;
  for (int i = first; i <= last; ++i) texts.emplace_back(ds_string_at(static_cast<uint16_t>(table + 2 * i)));
  return texts;
}

Texts numerals() {
  Texts n;
  for (int k = 0; k <= kLegionNumbers; ++k) n.emplace_back(roman_numeral(static_cast<uint32_t>(k)));
  return n;
}

// The names of the starting legions and those a province gives a new one.
Texts legion_names() {
  Texts names;
  for (int k = 0; k < kArmyCount; ++k)
    if (!Army(k).is_free()) names.emplace_back(ds_text(Army(k).name_offset()).substr(0, 5));
  for (int p = 0; p < kProvinceCount; ++p) {
    uint16_t at = ds_u16(static_cast<uint16_t>(kLegionNames + 2 * p));
    if (at != 0) names.emplace_back(ds_text(at).substr(0, 5));
  }
  return names;
}

Texts storm_losses() {
  Texts n;
  for (char d = '0'; d <= '9'; ++d) n.emplace_back(kLastStormLossDigits, d);
  return n;
}

struct Template {
  const char* name;
  // The pieces in order; each is filled with its widest candidate.
  std::vector<std::function<Texts()>> pieces;
  bool question = false;  // a yes-no question rather than a message box
};

std::function<Texts()> text(uint16_t inline_at) {
  return [inline_at] { return Texts{std::string(ds_text(inline_at))}; };
}
std::function<Texts()> text_of(uint16_t pointer) {
  return [pointer] { return Texts{std::string(ds_string_at(pointer))}; };
}
std::function<Texts()> fixed(const char* s) {
  return [s] { return Texts{s}; };
}
std::function<Texts()> names(int first, int last) {
  return [first, last] { return positions(first, last); };
}

std::vector<Template> demo_templates() {
  const auto provinces = names(0, kProvinceCount - 1);
  const auto legion = [] {
    Texts t;
    for (const std::string& n : numerals()) t.push_back(n + widest(legion_names()));
    return t;
  };
  std::vector<Template> t = {
      {"revolt battle", {text_of(kRevoltBattleText1), provinces, text_of(kRevoltBattleText2), legion,
                         text_of(kRevoltBattleText3)}},
      {"province lost", {text_of(kProvinceLostText1), provinces, text_of(kProvinceLostText2)}},
      {"revolt crushed", {text_of(kRevoltCrushedText1), provinces, text_of(kRevoltCrushedText2)}},
      {"Rome unrest", {text(kRomeUnrestText)}},
      {"province unrest", {text(kProvinceUnrestText1), names(1, kProvinceCount - 1), text(kProvinceUnrestText2)}},
      {"storm", {text_of(kStormText1), storm_losses, text_of(kStormText2)}},
      {"rank title",
       {text_of(static_cast<uint16_t>(kEventTexts + 2 * kRankTitleEvent)),
        [] { return texts_at(kNextRankTitles, 0, kRankCount); }, text(kRankTitleEventEnd)}},
      {"plague", {text_of(kPlagueText1), names(0, kMapPositions - 1), text_of(kPlagueText2)}},
      {"general appointed",
       {[] {
          Texts g;
          for (int k = 0; k < kGeneralCount; ++k) g.emplace_back(ds_text(General(k).name()));
          return g;
        },
        text(kGeneralAppointedText), legion}},
      {"horde on the map",
       {text(kHordeNoticeBefore), provinces, text(kHordeNoticeAfter), names(0, kMapPositions - 1)}},
      {"enemy fleet on the map",
       {[] { return texts_at(kFleetNames, 3, 5); }, text(kEnemyFleetNoticeAfter),
        names(kFirstSeaPosition, kMapPositions - 1)}},
      {"unmapped land", {text_of(kMapNoticePtr)}},
      {"horde met at sea by a fleet",
       {text_of(kHordeReportOpening), provinces, text_of(kHordeReportBeforePlace),
        names(kFirstSeaPosition, kMapPositions - 1), text_of(kHordeReportBeforeNumber),
        [] { return texts_at(kFleetNames, 0, kPlayerFleetCount - 1); }, text_of(kHordeReportAfterName),
        text_of(kHordeReportAtSea)}},
      {"fleet has moved", {text(kFleetHasMovedText)}},
      {"no fleet ready", {text(kNoFleetReadyText)}},
      {"empire lost", {fixed(gamedata::kDemoEmpireLost)}},
      {"legion has acted", {text(kLegionHasActedText)}},
      {"no legion ready", {text(kNoLegionReadyText)}},
      {"no port", {text(kNoPortText)}},
      {"no fleets at this rank", {text(kNoFleetsAtRankText)}},
      {"enemy fleet at the port", {text(kEnemyFleetAtPortText)}},
      {"no fleet slot", {text(kNoFleetSlotText)}},
      {"fleet limit", {text(kFleetLimitText)}},
      {"no legion slot", {text(kNoLegionSlotText)}},
      {"legion limit", {text(kLegionLimitText)}},
      {"kind 1 rank", {text(kKind1RankText)}},
      {"kind 2 rank", {text(kKind2RankText)}},
      {"too few people", {text(kTooFewPeopleText)}},
      {"legion without money", {text(kLegionNoMoneyText)}},
      {"full strength", {text(kFullStrengthText)}},
      {"highest kind", {text(kHighestKindText)}},
      {"upgraded from 0", {legion_names, text(kUpgradedFrom0Text)}},
      {"upgraded from 1", {legion_names, text(kUpgradedFrom1Text)}},
      {"save failed", {text(kSaveFailedText)}},
      {"slot empty", {text(kSlotEmptyText)}},
      {"load failed", {text(kLoadFailedText)}},
      {"about", {fixed(kAboutText)}},
      {"quit key", {fixed(gamedata::kDemoQuitKeyQuestion)}, true},
      {"quit from the menu", {text(kQuitQuestion)}, true},
  };
  for (int i = kPlagueEvent + 1; i < kRandomEventCount; ++i)
    t.push_back({"event", {text_of(static_cast<uint16_t>(kEventTexts + 2 * i))}});
  return t;
}

// A raised box with its inner frame three pixels in, and texts drawn over it:
// every pixel of the box that differs from the box drawn alone (`bare`) is
// ink, and ink keeps a clear pixel from each of the inner frame's four lines.
void expect_ink_clear_of_inner_frame(const std::vector<uint8_t>& bare, const Rect& box, const std::string& what) {
  int faults = 0, ink = 0;
  for (int y = std::max<int>(box.y0, 0); y <= std::min<int>(box.y1, kScreenHeight - 1); ++y)
    for (int x = std::max<int>(box.x0, 0); x <= std::min<int>(box.x1, kScreenWidth - 1); ++x) {
      if (vga_screen[y * kScreenWidth + x] == bare[static_cast<size_t>(y * kScreenWidth + x)]) continue;
      ++ink;
      const bool clear = x >= box.x0 + 5 && x <= box.x1 - 5 && y >= box.y0 + 5 && y <= box.y1 - 5;
      if (!clear && faults++ < 3) ADD_FAILURE() << what << ": ink at " << x << "," << y;
    }
  EXPECT_GT(ink, 0) << what;
  EXPECT_EQ(faults, 0) << what;
}

class DemoMessageWidth : public ::testing::Test {
 protected:
  void SetUp() override { testing_support::install_demo_world("demo_message_width"); }
  void TearDown() override { testing_support::release_demo_world(); }
};

TEST_F(DemoMessageWidth, EveryMessageWithTheWidestNamesFitsTheScreen) {
  for (const Template& t : demo_templates()) {
    std::string message;
    for (const auto& piece : t.pieces) {
      Texts candidates = piece();
      ASSERT_FALSE(candidates.empty()) << t.name;
      // No candidate breaks a line, so the widest one widens its line most.
      message += widest(candidates);
    }
    ASSERT_FALSE(message.empty()) << t.name;
    Rect box = t.question ? question_box_rect(message) : message_box_rect(message);
    EXPECT_TRUE(box.x0 >= 0 && box.x1 <= 319 && box.y0 >= 0 && box.y1 <= 199)
        << t.name << ": box " << box.x0 << "," << box.y0 << " .. " << box.x1 << "," << box.y1 << " for \""
        << message << "\"";
  }
}

// The numeral and the name of a legion read as two words wherever they are
// put together.
TEST_F(DemoMessageWidth, LegionNamesStandApartFromTheirNumerals) {
  for (const std::string& name : legion_names()) {
    ASSERT_FALSE(name.empty());
    EXPECT_EQ(name.front(), ' ') << name;
    EXPECT_NE(name.back(), ' ') << name;
  }
}

// The unit panel of the land battle is a fixed box (70 x 40, its inner frame
// three pixels in): the widest numeral of a battle's units with either side's
// word, the most men of each kind with its word, and every rating, each on its
// own line, keep a clear pixel from the inner frame on all four sides.
TEST_F(DemoMessageWidth, BattleUnitPanelTextsStayInsideTheBox) {
  // The player's units come first: a legion at its caps numbers them I..XXI,
  // the largest foe (24 units) goes on to XLV.
  const int last_index[2] = {21, 45};
  const int most_men[3] = {150, 20, 500};
  const Rect panel{2, 24, 72, 64};  // the unit stands right of the middle
  select_font(kDefaultFont);
  draw_target = vga_screen;
  std::memset(vga_screen, 0, kPageSize);
  draw_bevel_box(kPanelFill, panel, 1);
  const std::vector<uint8_t> bare(vga_screen, vga_screen + kPageSize);
  battle = LandBattle{};
  battle.unit_count = last_index[1] + 1;
  for (int side = 0; side < 2; ++side)
    for (int kind = 0; kind < 3; ++kind)
      for (int rating = 0; rating <= 4; ++rating) {
        std::string numeral;
        int widest_index = 1;
        for (int i = 1; i <= last_index[side]; ++i)
          if (text_width(roman_numeral(static_cast<uint32_t>(i))) > text_width(numeral)) {
            numeral = roman_numeral(static_cast<uint32_t>(i));
            widest_index = i;
          }
        std::memset(vga_screen, 0, kPageSize);
        BattleUnit& u = battle.units[static_cast<size_t>(widest_index)];
        u = BattleUnit{};
        u.side = static_cast<uint8_t>(side);
        u.kind = static_cast<uint8_t>(kind);
        u.x = 30;  // right of the middle: the panel stands on the left
        u.y = 10;
        std::string men;
        for (int n = 1; n <= most_men[kind]; ++n)
          if (text_width(std::to_string(n)) > text_width(men)) men = std::to_string(n);
        u.men = static_cast<int16_t>(std::stoi(men));
        u.state = rating == 4 ? kStateRouted : kStateHolding;
        u.morale = static_cast<uint8_t>(rating == 4 ? 0 : 25 * rating);
        draw_unit_info_panel(widest_index);
        expect_ink_clear_of_inner_frame(bare, panel,
                                        "side " + std::to_string(side) + ", kind " + std::to_string(kind) +
                                            ", rating " + std::to_string(rating) + ": " + numeral + " and " + men +
                                            std::string(ds_string_at(static_cast<uint16_t>(kUnitKindWords + 2 * kind))));
      }
  reset_land_battle_state();
}

// The battle screen with a legion at its caps against a large foe, and the
// panels of a unit of each side and of the commander, for the eye.
TEST_F(DemoMessageWidth, BattleScreenWithItsPanels) {
  constexpr int kGermania = 3;
  reset_land_battle_state();
  set_up_battle_grid();
  ASSERT_TRUE(load_battle_resources(kGermania));
  battle.battle_foe_id = kGermania;
  Army(0).set_troops_a(5000);
  Army(0).set_troops_b(1200);
  battle.foe_kind1_men = 50;
  battle.foe_troops_b = 500;
  battle.foe_troops_a = 8000;
  ASSERT_TRUE(build_battle_units(0));
  deploy_side(0, 0, 1);
  deploy_side(3, 1, 0);
  battle.sprite_count = 0;
  for (int i = 1; i < battle.unit_count; ++i) add_unit_sprite(i, false);
  draw_target = vga_screen;
  select_font(kDefaultFont);
  compose_battle_frame();
  testing_support::save_screen_png("land_battle_largest_armies");
  int heavy = 9, foe = battle.unit_count - 2;
  draw_unit_info_panel(heavy);
  draw_unit_info_panel(foe);
  testing_support::save_screen_png("land_battle_unit_panels");
  compose_battle_frame();
  draw_unit_info_panel(battle.player_general_unit);
  testing_support::save_screen_png("land_battle_commander_panel");
  free_battle_resources();
  reset_land_battle_state();
}

// The pause's four buttons, each with its label, drawn over the paused field:
// the labels keep clear of their buttons' inner frames.
TEST_F(DemoMessageWidth, ThePauseButtonLabelsStayInsideTheirButtons) {
  testing_support::Harness h;
  select_font(kDefaultFont);
  draw_target = vga_screen;
  std::memset(vga_screen, 0, kPageSize);
  std::vector<Rect> buttons;
  for (int b = 0; b < 4; ++b) {
    buttons.push_back(ds_rect(static_cast<uint16_t>(kPauseButtons + 8 * b)));
    draw_bevel_box(kPanelFill, buttons.back(), 1);
  }
  const std::vector<uint8_t> bare(vga_screen, vga_screen + kPageSize);
  std::memset(vga_screen, 0, kPageSize);
  h.events.key_at(3, SDLK_ESCAPE);  // the pause closes and leaves its buttons
  run_battle_pause();
  for (int b = 0; b < 4; ++b)
    expect_ink_clear_of_inner_frame(bare, buttons[static_cast<size_t>(b)],
                                    std::string(ds_string_at(static_cast<uint16_t>(kPauseButtonLabels + 2 * b))));
  testing_support::save_screen_png("land_battle_pause_buttons");
}

// The menus drawn in a raised box, as their screens draw them, with their
// fixed labels, and their markers and titles where the data asks for them:
// all of it keeps clear of the box's inner frame. (The save slots'
// labels are the players' names, and the legion list's box is sized to it.)
TEST_F(DemoMessageWidth, TheRaisedMenusKeepTheirTextsInsideTheFrame) {
  const struct {
    const char* name;
    uint16_t menu;
  } menus[] = {
      {"game menu", kGameMenu},         {"difficulty", kDifficultyMenu}, {"activity", kActivityMenu},
      {"level", kLevelMenu},            {"formation", kFormationMenu},   {"tactic", kTacticMenu},
      {"flagship type", kTypeMenu},     {"horses", kHorseMenu},          {"ship count", kQuantityMenu},
  };
  select_font(kDefaultFont);
  draw_target = vga_screen;
  for (const auto& m : menus) {
    SCOPED_TRACE(m.name);
    const Rect box = MenuDescriptor(m.menu).box();
    std::memset(vga_screen, 0, kPageSize);
    draw_bevel_box(kPanelFill, box, 1);
    const std::vector<uint8_t> bare(vga_screen, vga_screen + kPageSize);
    std::memset(vga_screen, 0, kPageSize);
    // The purchase box shows the first two items; the last two are buttons
    // with pictures of their own.
    MenuDescriptor menu(m.menu);
    const uint8_t items = menu.item_count();
    if (m.menu == kQuantityMenu) menu.set_item_count(2);
    draw_menu(m.menu, 2);
    menu.set_item_count(items);
    expect_ink_clear_of_inner_frame(bare, box, m.name);
    std::string file = std::string("raised_menu_") + m.name;
    std::replace(file.begin(), file.end(), ' ', '_');
    testing_support::save_screen_png(file);
  }
}

// The menus drawn on the picture panel, with their fixed labels, markers and
// titles, leave a clear pixel between their ink and the panel's frame.
TEST_F(DemoMessageWidth, ThePanelMenusKeepTheirTextsClearOfTheFrame) {
  const struct {
    const char* name;
    uint16_t menu;
  } menus[] = {
      {"province", kProvinceMenu}, {"Rome", kRomeMenu},          {"relief", kReliefMenu},
      {"games", kGamesMenu},       {"legion", kLegionMenu},      {"legion kind", kLegionKindMenu},
      {"tax rate", kTaxRateMenu},  {"empire tax", kEmpireTaxMenu}, {"gladiator grade", kGradeMenu},
  };
  testing_support::load_panel_banks();
  select_font(kDefaultFont);
  for (const auto& m : menus) {
    const MenuDescriptor menu(m.menu);
    const std::vector<uint8_t> panel =
        testing_support::page_after([&menu] { draw_picture_panel(menu.x0(), menu.y0()); });
    const std::vector<uint8_t> drawn = testing_support::page_after([&m] { draw_menu(m.menu, 1); });
    testing_support::expect_clear_of_frame(panel, drawn, menu.x0(), menu.y0(), m.name);
  }
  testing_support::release_panel_banks();
}

}  // namespace

namespace {

// Rome's garrison is number 0, whose numeral is empty, so where a legion is
// named by its numeral and name the garrison is named by its name alone: the
// message of a general taking it over ends in that word.
TEST_F(DemoMessageWidth, AGeneralTakingOverTheGarrisonNamesIt) {
  const std::string tail = std::string(roman_numeral(0)) + std::string(ds_text(Army(kGarrisonSlot).name_offset()));
  const std::string message =
      std::string(ds_text(General(0).name())) + std::string(ds_text(kGeneralAppointedText)) + tail;
  ASSERT_FALSE(tail.empty()) << message;
  EXPECT_LE(tail.size(), 5u);
  EXPECT_TRUE(std::all_of(tail.begin(), tail.end(), [](char c) { return std::isalpha(static_cast<unsigned char>(c)); }))
      << "\"" << message << "\"";
  EXPECT_EQ(message.find("  "), std::string::npos) << message;
}

}  // namespace

namespace {

// The naval battle's status bar: fixed places on rows 187..199 in the action
// font. The two fleet totals and the two crews stand in the boxes 119..144
// (ending at 144) and 174..199 (starting at 174), which every frame fills
// again, so the title and the crew line between them keep to 145..173; a speed
// text takes the whole middle box 119..199.
TEST_F(DemoMessageWidth, TheNavalStatusBarTextsKeepToTheirPlaces) {
  select_font(kActionFont);
  const auto digits = [](int n) {
    Texts t;
    for (char d = '0'; d <= '9'; ++d) t.emplace_back(static_cast<size_t>(n), d);
    return t;
  };
  // A fleet holds at most 999 ships of each of three types; a crew is at most
  // one ship's capacity, a byte.
  const Texts totals = digits(4), crews = digits(3);
  enum Place { kMiddle, kFrom, kEndingAt };
  struct Case {
    const char* name;
    Texts candidates;
    Place place;
    int at, first_column, last_column;
  } cases[] = {
      {"title", {std::string(ds_text(kStatusTitle))}, kMiddle, 159, 145, 173},
      {"crew line", {std::string(ds_text(kCrewLine))}, kMiddle, 159, 145, 173},
      {"speed level", texts_at(kSpeedLevelTexts, 0, 4), kMiddle, 159, 119, 199},
      {"player's fleet total", totals, kFrom, 174, 174, 199},
      {"enemy fleet total", totals, kEndingAt, 144, 119, 143},
      {"player's crew", crews, kFrom, 174, 174, 199},
      {"computer's crew", crews, kEndingAt, 144, 119, 143},
  };
  for (const Case& c : cases) {
    const std::string s = widest(c.candidates);
    ASSERT_FALSE(s.empty()) << c.name;
    const int w = static_cast<int>(text_width(s));
    const int left = c.place == kMiddle ? c.at - w / 2 : c.place == kFrom ? c.at : c.at - w;
    EXPECT_GE(left, c.first_column) << c.name << ": \"" << s << "\"";
    EXPECT_LE(left + w - 1, c.last_column) << c.name << ": \"" << s << "\"";
  }
  // Rows: the bar's texts are black like the sea's bottom line (row 186), so
  // the first line (y 187: the title and the fleet totals) keeps a clear row
  // under it and stays above row 193, where every frame refills the second
  // line (y 193: the crews or the speed), which keeps a clear row from it.
  const auto ink_rows = [](const Texts& texts, int y) {
    int first = kScreenHeight, last = -1;
    for (const std::string& t : texts) {
      std::memset(vga_screen, kPanelFill, kPageSize);
      draw_text(t, 100, y);
      for (int r = 0; r < kScreenHeight; ++r)
        for (int x = 0; x < kScreenWidth; ++x)
          if (vga_screen[r * kScreenWidth + x] != kPanelFill) {
            first = std::min(first, r);
            last = std::max(last, r);
          }
    }
    return std::pair{first, last};
  };
  draw_target = vga_screen;
  text_colour = 0;
  clip_bottom = 199;
  Texts first_line = totals, second_line = crews;
  first_line.emplace_back(ds_text(kStatusTitle));
  second_line.emplace_back(ds_text(kCrewLine));
  for (const std::string& t : texts_at(kSpeedLevelTexts, 0, 4)) second_line.push_back(t);
  const auto [top1, bottom1] = ink_rows(first_line, 187);
  const auto [top2, bottom2] = ink_rows(second_line, 193);
  EXPECT_GE(top1, 188);
  EXPECT_LT(bottom1, 193);
  EXPECT_GE(top2, bottom1 + 2);
  EXPECT_LE(bottom2, 199);
  select_font(kDefaultFont);
}


// The race's fixed boxes on the demo: the team cards (100 x 80) with every
// driver, style and grade they can show, their places against the fill and
// the boxes of the set-up, the lap marker in the status bar, the chariots in
// the outer lane and the track map of the header.
class DemoRaceLayout : public DemoMessageWidth {
 protected:
  void SetUp() override {
    DemoMessageWidth::SetUp();
    Archive archive;
    ASSERT_TRUE(open_archive(archive, "MRACE"));
    ASSERT_TRUE(load_sprite_bank(race_banks.race_sprites, archive, ds_text(kRaceSpritesName)));
    ASSERT_TRUE(load_sprite_bank(race_banks.lap_markers, archive, ds_text(kLapMarkerName)));
    ASSERT_TRUE(load_sprite(race_banks.header, archive, ds_text(kHeaderName)));
    close_archive(archive);
    draw_target = back_buffer;
  }
  void TearDown() override {
    draw_target = vga_screen;
    std::memset(back_buffer, 0, kPageSize);
    free_sprite_bank(race_banks.race_sprites);
    free_sprite_bank(race_banks.lap_markers);
    race_banks.header = SpriteImage();
    DemoMessageWidth::TearDown();
  }
  static constexpr uint8_t kUnpainted = 250;  // no demo picture draws this index
  static void blank_page() { std::memset(back_buffer, kUnpainted, kPageSize); }
  // The rectangle of the pixels drawn since blank_page (x0 > x1 for none).
  static Rect painted() {
    Rect r{320, 200, -1, -1};
    for (int y = 0; y < 200; ++y)
      for (int x = 0; x < 320; ++x)
        if (back_buffer[y * 320 + x] != kUnpainted) {
          r.x0 = static_cast<int16_t>(std::min<int>(r.x0, x));
          r.y0 = static_cast<int16_t>(std::min<int>(r.y0, y));
          r.x1 = static_cast<int16_t>(std::max<int>(r.x1, x));
          r.y1 = static_cast<int16_t>(std::max<int>(r.y1, y));
        }
    return r;
  }
  static bool overlap(Rect a, Rect b) { return a.x0 <= b.x1 && b.x0 <= a.x1 && a.y0 <= b.y1 && b.y0 <= a.y1; }
  static bool inside(Rect a, Rect outer) {
    return a.x0 >= outer.x0 && a.x1 <= outer.x1 && a.y0 >= outer.y0 && a.y1 <= outer.y1;
  }
  static Rect card(int team) {
    const int x = ds_i16(static_cast<uint16_t>(kCardPositions + 4 * team));
    const int y = ds_i16(static_cast<uint16_t>(kCardPositions + 4 * team + 2));
    return Rect{static_cast<int16_t>(x), static_cast<int16_t>(y), static_cast<int16_t>(x + 100),
                static_cast<int16_t>(y + 80)};
  }
};

TEST_F(DemoRaceLayout, TheCardsReadWholeWithEveryName) {
  const Rect screen{0, 0, 319, 199};
  const Rect fill{6, 89, 157, 199};  // cleared before the player's card
  const Rect horse_menu = MenuDescriptor(kHorseMenu).box();
  const Rect notice = message_box_rect(ds_text(0x3E02));
  for (int team = 0; team < 4; ++team) {
    SCOPED_TRACE(team);
    const Rect c = card(team);
    EXPECT_TRUE(inside(c, screen));
    EXPECT_FALSE(overlap(c, horse_menu));
    for (int other = team + 1; other < 4; ++other) EXPECT_FALSE(overlap(c, card(other))) << other;
    if (team < kPlayerChariot) {
      EXPECT_FALSE(overlap(c, fill)) << "the fill before the player's card would cut it";
    } else {
      EXPECT_GE(c.y0, 61) << "on the ground the header cleared";
      EXPECT_FALSE(overlap(c, notice)) << "the notice's box is shown over it: " << notice.x0 << "," << notice.y0
                                       << " .. " << notice.x1 << "," << notice.y1;
    }
    blank_page();
    draw_rival_team_card(team);
    EXPECT_TRUE(inside(painted(), c));
  }
  // Every text a card can show lies inside its borders and clear of the
  // horse picture between them.
  const int h = current_font().height(), line = h + current_font().line_gap();
  Texts lines[3];
  for (int d = 0; d < kRaceDrivers; ++d) lines[0].emplace_back(name_string(d));
  lines[1] = texts_at(kStyleTexts, 0, 2);
  lines[2] = texts_at(kGradeTexts, 0, 2);
  for (const Texts& candidates : lines) {
    const std::string w = widest(candidates);
    EXPECT_LE(static_cast<int>(text_width(w)), 96) << w;
  }
  const Rect c = card(0);
  for (uint8_t g = 0; g < 3; ++g) {
    blank_page();
    draw_bank_frame(race_banks.race_sprites, grade_byte(kGradeCardSprites, g), c.x0 + 33, c.y0 + 36);
    const Rect horse = painted();
    EXPECT_TRUE(inside(horse, Rect{static_cast<int16_t>(c.x0 + 2), static_cast<int16_t>(c.y0 + 2),
                                   static_cast<int16_t>(c.x1 - 2), static_cast<int16_t>(c.y1 - 2)}));
    EXPECT_GT(horse.y0, c.y0 + line + 6 + h - 1) << "below the style line";
    EXPECT_LT(horse.y1, c.y0 + 74 - line) << "above the grade line";
  }
  EXPECT_LE(c.y0 + 74 - line + h - 1, c.y1 - 2) << "the grade line above the bottom border";
}

// The notice's box stands over the rivals' cards: every text line a card can
// show is either wholly clear of the box or wholly under it, never cut so
// that half a word reads as another.
TEST_F(DemoRaceLayout, TheNoticeBoxCoversACardsLineWholeOrNotAtAll) {
  const Rect notice = message_box_rect(ds_text(0x3E02));
  const int h = current_font().height(), line = h + current_font().line_gap();
  Texts names;
  for (int d = 0; d < kRaceDrivers; ++d) names.emplace_back(name_string(d));
  const struct {
    const char* name;
    Texts candidates;
    int row;  // below the card's top
  } lines[] = {
      {"name", names, 6},
      {"style", texts_at(kStyleTexts, 0, 2), line + 6},
      {"grade", texts_at(kGradeTexts, 0, 2), 74 - line},
  };
  for (int team = 0; team < kPlayerChariot; ++team) {
    const Rect c = card(team);
    for (const auto& l : lines)
      for (const std::string& t : l.candidates) {
        SCOPED_TRACE("team " + std::to_string(team) + ", " + l.name + " \"" + t + "\"");
        blank_page();
        draw_text_middle(t, c.x0 + 50, c.y0 + l.row);
        int ink = 0, covered = 0;
        for (int y = 0; y < kScreenHeight; ++y)
          for (int x = 0; x < kScreenWidth; ++x)
            if (back_buffer[y * kScreenWidth + x] != kUnpainted) {
              ++ink;
              covered += x >= notice.x0 && x <= notice.x1 && y >= notice.y0 && y <= notice.y1;
            }
        ASSERT_GT(ink, 0);
        EXPECT_TRUE(covered == 0 || covered == ink)
            << covered << " of " << ink << " pixels under the box " << notice.x0 << "," << notice.y0 << " .. "
            << notice.x1 << "," << notice.y1;
      }
  }
}

// The race menu, the preparations and the betting are drawn in picture panels
// whose red rule runs over the title's row: every label stands below the
// rule, with a blank row between them, and above the betting line.
TEST_F(DemoRaceLayout, TheRaceMenusLabelsStandBelowThePanelsRule) {
  testing_support::load_panel_banks();
  for (uint16_t menu : {kRaceMenu, kPreparationMenu, kBettingMenu}) {
    SCOPED_TRACE(menu);
    const MenuDescriptor m(menu);
    blank_page();
    draw_picture_panel(m.x0(), m.y0());
    const std::vector<uint8_t> panel(back_buffer, back_buffer + kPageSize);
    // The rule: the rows, between the frame's top and bottom lines, on which
    // the panel's middle column is not its fill.
    const int middle = m.x0() + 75;
    int first = -1, last = -1;
    for (int y = m.y0() + 5; y <= m.y0() + 115; ++y)
      if (panel[static_cast<size_t>(y * kScreenWidth + middle)] != kPanelFill) {
        if (first < 0) first = y;
        last = y;
      }
    ASSERT_GE(first, 0) << "a panel with its rule";
    for (int item = 0; item < m.item_count(); ++item) {
      std::memcpy(back_buffer, panel.data(), kPageSize);
      draw_menu_item(menu, item, false);
      int top = kScreenHeight, bottom = -1;
      for (int k = 0; k < static_cast<int>(kPageSize); ++k)
        if (back_buffer[k] != panel[static_cast<size_t>(k)]) {
          top = std::min(top, k / kScreenWidth);
          bottom = k / kScreenWidth;
        }
      ASSERT_LT(top, kScreenHeight) << "item " << item << " shows";
      EXPECT_GT(top, last + 1) << "item " << item << ": the rule on rows " << first << ".." << last;
      EXPECT_LT(bottom, 150) << "item " << item << " above the betting line's fill";
    }
  }
  testing_support::release_panel_banks();
}

// The status bar's one-letter labels stand left of their bars: the speed
// label at (7, 181) before the bar 11..127 x 180..189, the lash and health
// labels at (191, 177) and (191, 186) before the bars from column 196 (rows
// 176..184 and 185..193), all inside the bar's inner frame (columns 4..315,
// rows 174..195). Each keeps a clear pixel from every line around it.
TEST_F(DemoRaceLayout, TheStatusBarLabelsStandClearOfTheirBars) {
  const struct {
    uint16_t text;
    int x, y;
    Rect bar;
  } labels[] = {
      {kStatusLabels[0], 7, 181, {11, 180, 127, 189}},
      {kStatusLabels[1], 191, 177, {196, 176, 312, 184}},
      {kStatusLabels[2], 191, 186, {196, 185, 312, 193}},
  };
  select_font(kActionFont);
  text_colour = 15;
  for (const auto& l : labels) {
    const std::string label(ds_text(l.text));
    blank_page();
    draw_text(label, l.x, l.y);
    const Rect ink = painted();
    ASSERT_LE(ink.x0, ink.x1) << label;
    EXPECT_LT(ink.x1, l.bar.x0 - 1) << label << " runs into its bar";
    EXPECT_TRUE(inside(ink, Rect{5, 175, 314, 194})) << label << " on the frame";
    for (const auto& other : labels)
      EXPECT_FALSE(overlap(ink, Rect{static_cast<int16_t>(other.bar.x0 - 1), static_cast<int16_t>(other.bar.y0 - 1),
                                     static_cast<int16_t>(other.bar.x1 + 1), static_cast<int16_t>(other.bar.y1 + 1)}))
          << label << " touches a bar";
  }
  select_font(kDefaultFont);
}

// Each card drawn with every driver, and every style and grade, keeps its
// texts and its horse clear of the card's inner frame.
TEST_F(DemoRaceLayout, TheCardsKeepTheirTextsInsideTheirFrames) {
  draw_target = vga_screen;
  for (int team = 0; team < 4; ++team) {
    const Rect c = card(team);
    std::memset(vga_screen, 0, kPageSize);
    draw_bevel_box(26, c, 1);
    const std::vector<uint8_t> bare(vga_screen, vga_screen + kPageSize);
    Chariot chariot(team);
    for (int d = 0; d < kRaceDrivers; ++d)
      for (uint8_t g = 0; g < 3; ++g) {
        chariot.set_driver(static_cast<uint8_t>(d));
        chariot.set_horse_grade(g);
        if (team < kPlayerChariot) ds_set_u8(static_cast<uint16_t>(kRivalStyles + team), g);
        std::memset(vga_screen, 0, kPageSize);
        draw_rival_team_card(team);
        expect_ink_clear_of_inner_frame(bare, c,
                                        "team " + std::to_string(team) + ", " + std::string(name_string(d)) +
                                            ", grade and style " + std::to_string(g));
      }
  }
}

TEST_F(DemoRaceLayout, TheNoticeReadsInItsRoom) {
  const std::string_view notice = ds_text(0x3E02);
  EXPECT_NE(notice.find_first_not_of(" \n"), std::string_view::npos) << "a box with words in it";
  EXPECT_LE(notice.size() + 1, size_t{0x3E2E - 0x3E02});
  const Rect box = message_box_rect(notice);
  EXPECT_TRUE(box.x0 >= 0 && box.x1 <= 319 && box.y0 >= 0 && box.y1 <= 199);
  EXPECT_EQ(notice.back(), '\n') << "the naval summary's outcome follows on its own line";
}

TEST_F(DemoRaceLayout, TheLapMarkerCoversItsLastFrameInsideTheStatusBar) {
  const Rect status{2, 172, 317, 197};
  const Rect boxes[3] = {{11, 180, 127, 189}, {196, 176, 312, 184}, {196, 185, 312, 193}};
  ASSERT_EQ(race_banks.lap_markers.frame_count(), 4u);
  std::vector<uint8_t> alone(kPageSize);
  for (int k = 0; k < 4; ++k) {
    SCOPED_TRACE(k);
    blank_page();
    draw_bank_frame(race_banks.lap_markers, k, 134, 185);
    const Rect r = painted();
    EXPECT_TRUE(inside(r, status));
    for (Rect b : boxes) EXPECT_FALSE(overlap(r, b));
    std::memcpy(alone.data(), back_buffer, kPageSize);
    if (k == 0) continue;
    blank_page();
    draw_bank_frame(race_banks.lap_markers, k - 1, 134, 185);
    draw_bank_frame(race_banks.lap_markers, k, 134, 185);
    EXPECT_EQ(std::memcmp(alone.data(), back_buffer, kPageSize), 0) << "the frame before shows through";
  }
}

TEST_F(DemoRaceLayout, AChariotSwayedInTheOuterLaneStaysOnTheScreen) {
  // Drawn 40 columns in from either edge: lanes run from x 0 to 280.
  for (int i = 0; i < kChariotCount; ++i) {
    int counter = 0;
    const uint16_t tree = chariot_word(kChariotTrees, i);
    init_sprite_tree(tree, chariot_word(kTreeSpriteBases, i), counter);
    for (int n = 0; n < 4; ++n) TreeNode(tree_sibling(tree, n)).set_visible(0xFFFF);
    for (uint16_t pose = TreeNode(tree_sibling(tree, 1)).child(); pose != 0; pose = TreeNode(pose).next())
      TreeNode(pose).set_visible(0xFFFF);
    for (int sway : {0, 15}) {
      TreeNode(tree_sibling(tree, 1)).set_dx(static_cast<int8_t>(sway));
      blank_page();
      draw_sprite_tree(tree, 40, 100, race_banks.race_sprites);
      draw_sprite_tree(tree, 240, 100, race_banks.race_sprites);
      const Rect r = painted();
      if (i == kPlayerChariot && sway == 15) {
        std::memcpy(vga_screen, back_buffer, kPageSize);
        testing_support::save_screen_png("race_chariots_at_the_lanes_ends");
      }
      EXPECT_GE(r.x0, 40) << i << " sway " << sway;
      EXPECT_LE(r.x1, 279) << i << " sway " << sway;
    }
  }
}

TEST_F(DemoRaceLayout, TheTrackMapRunsOnItsDarkTrack) {
  TrackPath path;
  build_track_path(path);
  blank_page();
  draw_frame(race_banks.header.frame, 0, 0);
  for (int u = 0; u < kLapUnits; ++u) {
    SCOPED_TRACE(u);
    const TrackPoint p = path[u];
    ASSERT_NE(p.x, 0xFFFF) << "every unit has its place";
    // Inside the rectangle the race wipes each frame, on the dark track.
    EXPECT_TRUE(p.x >= 104 && p.x <= 275 && p.y >= 22 && p.y <= 40) << p.x << "," << p.y;
    EXPECT_EQ(back_buffer[p.y * 320 + p.x], 0);
    if (u > 0) {
      EXPECT_LE(std::abs(p.x - path[u - 1].x), 1);
      EXPECT_LE(std::abs(p.y - path[u - 1].y), 1);
    }
    if (u >= 1 && u <= 41) {
      EXPECT_GT(p.x, 240) << "the first turn at the right end";
    }
    if (u >= 173 && u <= 212) {
      EXPECT_LT(p.x, 150) << "the second at the left";
    }
  }
  int shown = 0;  // the last lap's mark down column 120
  for (int y = 22; y <= 28; ++y) shown += back_buffer[y * 320 + 120] != 15;
  EXPECT_GE(shown, 4);
}

}  // namespace
