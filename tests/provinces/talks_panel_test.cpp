// The talks' text panel, the phrase tables and the picture strip: word wrap
// and scrolling, the entries and variants of a phrase table, and the random
// draws each of them makes.
#include "provinces/talks_panel.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <string>
#include <utility>
#include <vector>

#include "engine/boxes.h"
#include "engine/colour_remap.h"
#include "engine/display.h"
#include "engine/fonts.h"
#include "engine/game_files.h"
#include "engine/random.h"
#include "engine/text.h"
#include "gamedata/phrase_builder.h"
#include "provinces/scene_header.h"
#include "provinces/talks_scene.h"
#include "provinces/talks_tables.h"
#include "support/demo_world_fixture.h"
#include "support/harness.h"
#include "world/campaign_state.h"

namespace {

// Draws of the random generator between two states of the pair.
int draws_between(uint16_t a0, uint16_t b0, uint16_t a1, uint16_t b1) {
  for (int n = 0; n < 8; ++n) {
    if (a0 == a1 && b0 == b1) return n;
    a0 = static_cast<uint16_t>(a0 * 31421 + 6927);
    b0 = static_cast<uint16_t>(b0 * 6927 + 31421);
  }
  return -1;
}

class TalksPanel : public ::testing::Test {
 protected:
  void SetUp() override {
    testing_support::install_demo_world(::testing::UnitTest::GetInstance()->current_test_info()->name());
    std::memset(vga_screen, kPanelFill, kPageSize);
    draw_target = vga_screen;
    reset_talks_state();
    h = current_font().height() + current_font().line_gap();
  }
  void TearDown() override {
    reset_talks_state();
    testing_support::release_demo_world();
  }
  // Rows of the panel's columns that hold ink of the colour.
  int ink_rows(uint8_t colour, int from, int to) const {
    int rows = 0;
    for (int y = from; y <= to; ++y)
      rows += std::count(vga_screen + y * kScreenWidth + 120, vga_screen + y * kScreenWidth + 306, colour) > 0;
    return rows;
  }
  testing_support::Harness harness{500};
  int h = 0;
};

TEST(PhraseTable, EntriesAreReadOnlyWhenTheirOffsetsAreSound) {
  const Bytes table = gamedata::phrase_table({"one", "", "two~deux"});
  struct Case {
    uint32_t index;
    std::string_view expected;
  } cases[] = {{0, "one"}, {1, ""}, {2, "two~deux"}, {3, ""}, {1000, ""}, {0xFFFFFFFFu, ""}};
  for (const Case& c : cases) EXPECT_EQ(phrase_entry(table, c.index), c.expected) << c.index;

  // Offsets out of order, or past the member's end, give an empty entry.
  Bytes damaged = table;
  damaged[2] = 0xFF;  // entry 1 starts past the end
  EXPECT_EQ(phrase_entry(damaged, 0), "");
  EXPECT_EQ(phrase_entry(damaged, 1), "");
  Bytes reversed = table;
  reversed[0] = static_cast<uint8_t>(table[2] + 1);  // entry 0 ends before it starts
  EXPECT_EQ(phrase_entry(reversed, 0), "");
  EXPECT_EQ(phrase_entry(Bytes{}, 0), "");
  EXPECT_EQ(phrase_entry(Bytes{4, 0, 5}, 0), "");  // 2i + 4 > length
}

TEST(PhraseTable, VariantsAndTheLastOneForLargerK) {
  struct Case {
    std::string_view entry;
    uint32_t k;
    std::string_view expected;
  } cases[] = {{"a~b", 0, "a"}, {"a~b", 1, "b"},  {"a~b", 2, "b"}, {"whole", 0, "whole"},
               {"whole", 2, "whole"}, {"a~b~c", 2, "c"}, {"~x", 0, ""}, {"", 1, ""}};
  for (const Case& c : cases) EXPECT_EQ(phrase_variant(c.entry, c.k), c.expected) << c.entry << " " << c.k;
}

TEST_F(TalksPanel, LinesWrapBelow187PixelsAndAdvanceByTheLinePitchLessOne) {
  EXPECT_EQ(print_panel_text("Short.", 0), h - 1);
  EXPECT_EQ(panel_text_y, kPanelFirstLine + h - 1);

  // Each line stays below 187 pixels; words are not split.
  reset_talks_state();
  const std::string text = "Roman, you stand on our soil uninvited. Speak, and be quick, for the night is long.";
  print_panel_text(text, 0);
  const int lines = (panel_text_y - kPanelFirstLine) / (h - 1);
  EXPECT_GE(lines, 2);
  for (int y = 0; y < kScreenHeight; ++y)
    for (int x = 120 + kPanelLineWidth; x < kScreenWidth; ++x) ASSERT_NE(vga_screen[y * kScreenWidth + x], 0) << x;

  // An empty text puts out one empty line.
  std::memset(vga_screen, kPanelFill, kPageSize);
  reset_talks_state();
  print_panel_text("", 0);
  EXPECT_EQ(panel_text_y, kPanelFirstLine + h - 1);
  EXPECT_EQ(ink_rows(0, 0, kScreenHeight - 1), 0);
}

TEST_F(TalksPanel, AWordTooWideStandsAloneAfterAnEmptyLineWhenItComesFirst) {
  std::string wide(40, 'W');
  ASSERT_GE(text_width(wide), static_cast<uint32_t>(kPanelLineWidth));
  print_panel_text(wide + " and more", 0);
  EXPECT_EQ(panel_text_y, kPanelFirstLine + 3 * (h - 1));
  EXPECT_EQ(ink_rows(0, kPanelFirstLine, kPanelFirstLine + h - 2), 0);  // the empty first line

  reset_talks_state();
  print_panel_text("a " + wide, 0);
  EXPECT_EQ(panel_text_y, kPanelFirstLine + 2 * (h - 1));
}

TEST_F(TalksPanel, TheQuoteStandsAroundTheTextAndTheColourIsSet) {
  print_panel_text("Hail", 9, '"');
  EXPECT_EQ(text_colour, 9);
  const uint8_t ink = colour_remap(0, 9);
  EXPECT_GT(ink_rows(ink, kPanelFirstLine, kPanelFirstLine + h), 0);
  const long with_quotes = std::count(vga_screen, vga_screen + kPageSize, ink);
  std::memset(vga_screen, kPanelFill, kPageSize);
  reset_talks_state();
  print_panel_text("Hail", 9);
  EXPECT_GT(with_quotes, std::count(vga_screen, vga_screen + kPageSize, ink));
}

TEST_F(TalksPanel, ThePanelScrollsWhenTheNextLinePassesItsBottom) {
  panel_text_y = 191 - h;  // still fits
  print_panel_text("x", 0);
  EXPECT_EQ(panel_text_y, 191 - h + h - 1);

  // The next line scrolls the panel up by h - 1 rows first.
  std::memset(vga_screen, kPanelFill, kPageSize);
  for (int x = 120; x <= 305; ++x) vga_screen[150 * kScreenWidth + x] = 3;
  vga_screen[150 * kScreenWidth + 310] = 3;  // outside the panel's columns: stays
  const int before = panel_text_y;
  print_panel_text("y", 0);
  EXPECT_EQ(panel_text_y, before);
  EXPECT_EQ(vga_screen[(150 - (h - 1)) * kScreenWidth + 200], 3);
  EXPECT_EQ(vga_screen[150 * kScreenWidth + 200], kPanelFill);
  EXPECT_EQ(vga_screen[150 * kScreenWidth + 310], 3);
  // The rows the line is written to were blanked before it was drawn.
  EXPECT_EQ(ink_rows(3, before - (h - 1), before - 1), 0);
}

// Lines stand h - 1 rows apart, so a line's last row is the next one's first:
// the demo's font leaves it blank, and nothing is left behind by the scroll
// at the panel's top or under the last line.
TEST_F(TalksPanel, ScrolledLinesLeaveNoInkBetweenThem) {
  for (int k = 0; k < 12; ++k) {  // the ninth line fills the panel, the rest scroll it
    SCOPED_TRACE(k);
    print_panel_text("gypsy jugs, quays; a gypsy's jug", 0);
    for (int y = kPanelFirstLine; y < panel_text_y; y += h - 1) EXPECT_EQ(ink_rows(0, y, y), 0) << y;
    EXPECT_EQ(ink_rows(0, panel_text_y, 190), 0);
  }
  EXPECT_GT(panel_text_y, 191 - h);
  testing_support::save_screen_png("talks_panel_scrolled");
}

// The continue prompt is drawn over the panel's bottom rows, its pen at row
// 183. Nine of the demo's lines leave those rows free; a tenth, drawn there
// or scrolled there, would meet the prompt. Every line printed stays whole,
// whole lines higher if need be, while the prompt shows and after it is
// answered, with a clear row between the text and the prompt.
TEST_F(TalksPanel, ThePromptLeavesTheLastLineWholeWithAClearRowAbove) {
  using Frame = std::vector<uint8_t>;
  const int line_counts[] = {9, 10, 13};
  harness.events.mouse_move_at(0, 10, 10);  // the cursor away from the panel
  Frame shown[3];
  for (int c = 0; c < 3; ++c) {
    harness.events.at(static_cast<uint32_t>(20 * c + 10), [&shown, c] {
      shown[c].assign(vga_screen, vga_screen + kPageSize);
      if (c == 2) testing_support::save_screen_png("talks_panel_prompt_scrolled");
    });
    harness.events.key_at(static_cast<uint32_t>(20 * c + 15), SDLK_SPACE);
  }
  // The shift, in whole lines, that brings every ink pixel of `before` still
  // inside the panel to the same pixel of `after`; -1 when none does.
  const int pitch = h - 1;
  auto line_shift = [pitch](const Frame& before, const Frame& after) {
    for (int n = 0; n < 4; ++n) {
      bool same = true;
      for (int y = kPanelFirstLine + n * pitch; y <= 190 && same; ++y)
        for (int x = 120; x <= 305 && same; ++x)
          if (before[static_cast<size_t>(y * kScreenWidth + x)] == 0)
            same = after[static_cast<size_t>((y - n * pitch) * kScreenWidth + x)] == 0;
      if (same) return n;
    }
    return -1;
  };
  for (int c = 0; c < 3; ++c) {
    SCOPED_TRACE(line_counts[c]);
    std::memset(vga_screen, kPanelFill, kPageSize);
    reset_talks_state();
    for (int k = 0; k < line_counts[c]; ++k) print_panel_text("Line " + std::to_string(k) + ": the guard is watching.", 0);
    const Frame before(vga_screen, vga_screen + kPageSize);
    await_continue_prompt();
    const Frame after(vga_screen, vga_screen + kPageSize);
    ASSERT_EQ(shown[c].size(), kPageSize) << "the prompt was shown";

    EXPECT_GE(line_shift(before, shown[c]), 0) << "the lines whole under the prompt";
    EXPECT_GE(line_shift(before, after), 0) << "the lines whole after it";
    int prompt_top = kScreenHeight, text_bottom = -1;
    for (int y = kPanelFirstLine; y < kScreenHeight; ++y)
      for (int x = 120; x <= 305; ++x) {
        const uint8_t pixel = shown[c][static_cast<size_t>(y * kScreenWidth + x)];
        if (pixel == colour_remap(0, 4)) prompt_top = std::min(prompt_top, y);
        if (pixel == 0) text_bottom = y;
      }
    ASSERT_LT(prompt_top, kScreenHeight) << "the prompt's ink";
    EXPECT_LT(text_bottom, prompt_top - 1) << "a clear row over the prompt";
  }
}

// A font pitch of 0 or 1 does not move the lines up, and one above 105
// cannot scroll the panel: making room for the prompt then leaves the panel
// and its next line as they are and returns. Each call runs in a child
// process that an alarm ends, so a call that never returns fails the test
// rather than hanging it.
TEST_F(TalksPanel, APitchThatCannotScrollLeavesThePanelAsItIs) {
  const std::pair<uint8_t, uint8_t> fonts[] = {{0, 0}, {1, 0}, {0, 1}, {100, 6}, {255, 255}};  // height, gap
  for (size_t i = 0; i < kPageSize; ++i) vga_screen[i] = static_cast<uint8_t>(i % 251);
  const std::vector<uint8_t> before(vga_screen, vga_screen + kPageSize);
  for (const auto& [height, gap] : fonts) {
    ds_set_u8(static_cast<uint16_t>(kCurrentFont + 6), height);
    ds_set_u8(static_cast<uint16_t>(kCurrentFont + 7), gap);
    panel_text_y = 190;  // under the prompt's row
    EXPECT_EXIT(
        {
          alarm(5);
          make_room_for_prompt(183);
          const bool untouched = panel_text_y == 190 && std::equal(before.begin(), before.end(), vga_screen);
          std::_Exit(untouched ? 0 : 1);
        },
        ::testing::ExitedWithCode(0), "")
        << "a pitch of " << height + gap;
  }
}

TEST_F(TalksPanel, SayPhraseDrawsOnceAlsoForAnEmptyEntry) {
  const Bytes table = gamedata::phrase_table({"first~second"});
  for (uint32_t index : {0u, 5u}) {
    const uint16_t a = rng_state_a, b = rng_state_b;
    const int16_t y = static_cast<int16_t>(panel_text_y);
    say_phrase(table, index);
    EXPECT_EQ(draws_between(a, b, rng_state_a, rng_state_b), 1);
    EXPECT_EQ(panel_text_y, y + h - 1);
    EXPECT_EQ(text_colour, 15);
  }
  // Only the two quotes for the entry that is not there.
  EXPECT_GT(ink_rows(15, kPanelFirstLine + h - 1, kPanelFirstLine + 2 * h - 3), 0);
}

TEST_F(TalksPanel, SayPhraseTakesTheVariantOfTheDraw) {
  const Bytes table = gamedata::phrase_table({"AAAA AAAA~W"});
  long ink[2] = {0, 0};
  for (uint32_t k : {0u, 1u}) {
    // A seed whose next draw gives k = (r * 3) >> 16.
    uint64_t seed = 1;
    for (;; ++seed) {
      const uint16_t a = static_cast<uint16_t>(static_cast<uint16_t>(seed) * 31421 + 6927);
      const uint16_t b = static_cast<uint16_t>(static_cast<uint16_t>(seed >> 16) * 6927 + 31421);
      if (((uint32_t{static_cast<uint16_t>(a ^ b)} * 3) >> 16) == k) break;
    }
    seed_random(seed);
    std::memset(vga_screen, kPanelFill, kPageSize);
    reset_talks_state();
    say_phrase(table, 0);
    ink[k] = std::count(vga_screen, vga_screen + kPageSize, 15);
  }
  EXPECT_GT(ink[0], 2 * ink[1]);
  EXPECT_GT(ink[1], 0);
}

TEST_F(TalksPanel, SceneHeaderDrawsOnceOrTwiceAndRomeNever) {
  struct Case {
    int province;
    uint8_t no_sky_chance;
    int draws;
  } cases[] = {{0, 0, 0}, {4, 0, 2}, {4, 100, 1}, {7, 100, 1}};
  for (const Case& c : cases) {
    ds_set_u8(static_cast<uint16_t>(kSkyChance + c.province), c.no_sky_chance);
    const uint16_t a = rng_state_a, b = rng_state_b;
    draw_target = vga_screen;
    draw_scene_header(c.province);
    EXPECT_EQ(draws_between(a, b, rng_state_a, rng_state_b), c.draws) << c.province;
    EXPECT_EQ(draw_target, back_buffer);
    EXPECT_EQ(back_buffer[63 * kScreenWidth + 100], 0);  // the separator
    EXPECT_EQ(back_buffer[64 * kScreenWidth + 100], kGreyLine);
    EXPECT_EQ(back_buffer[64 * kScreenWidth + 0], kSceneFillColour);
  }
  std::memcpy(vga_screen, back_buffer, kPageSize);
  testing_support::save_screen_png("talks_scene_header");

  // Without the archive nothing is drawn and nothing is drawn from chance.
  set_game_dir(testing_support::make_temp_dir("talks_no_archive"));
  std::memset(back_buffer, 3, kPageSize);
  draw_target = vga_screen;
  const uint16_t a = rng_state_a;
  draw_scene_header(4);
  EXPECT_EQ(rng_state_a, a);
  EXPECT_EQ(draw_target, vga_screen);
  EXPECT_EQ(std::count(back_buffer, back_buffer + kPageSize, 3), static_cast<long>(kPageSize));
}

TEST_F(TalksPanel, TheScoutsWordsComeFromTheProvincesFields) {
  Province p(4);
  p.set_treasure(200);
  p.set_troops_a(1000);
  p.set_troops_b(2000);
  p.set_troop_training(74);
  EXPECT_EQ(scout_first_sentence(4), "Scouts say Gallia is very rich, its army is large and its men are well drilled.");
  EXPECT_EQ(scout_second_sentence(4), "The Gauls will fight for Gallia to the last man.");
  // A training of 255 reads the word table past its end through the wrapping
  // accessors, and the sentence is cut at 399 characters.
  p.set_troop_training(255);
  EXPECT_LE(scout_first_sentence(4).size(), kScoutSentenceLimit);
}

}  // namespace
