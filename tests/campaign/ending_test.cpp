// The ending on the demo world: the career summary from prepared counters,
// the framed box, the triumph's parade, the captions and the closed window.
#include <gtest/gtest.h>

#include "gamedata/demo/chariot_race.h"

#include <SDL.h>

#include <cstring>
#include <string>
#include <vector>

#include "campaign/campaign_loop.h"
#include "campaign/career_summary.h"
#include "campaign/ending.h"
#include "campaign/story_screens.h"
#include "engine/boxes.h"
#include "engine/clock.h"
#include "engine/ds_image.h"
#include "engine/game_files.h"
#include "engine/message_box.h"
#include "engine/save_slots.h"
#include "engine/saved_games.h"
#include "engine/text.h"
#include "gamedata/archive_writer.h"
#include "gamedata/demo/ending.h"
#include "story_fixture.h"
#include "support/harness.h"
#include "world/campaign_state.h"

namespace {

using testing_support::Harness;
using EndingTest = StoryFixture;

// A counter's offset in the image and its value. set_counters chooses a 32-bit or 16-bit write
// from the offset.
struct Counter {
  uint16_t at;
  uint32_t value;
};

// Zeroes every byte from kEnemyMenKilled through the second byte of kAlliancesMade, so counters
// not listed read 0. Offsets below kLandBattlesFought are written as 32 bits and the rest as 16
// bits.
void set_counters(const std::vector<Counter>& counters) {
  for (uint16_t off = kEnemyMenKilled; off < kAlliancesMade + 2; ++off) ds_set_u8(off, 0);
  for (const Counter& c : counters) {
    const bool wide = c.at < kLandBattlesFought;
    if (wide)
      ds_set_u32(c.at, c.value);
    else
      ds_set_u16(c.at, static_cast<uint16_t>(c.value));
  }
}

TEST_F(EndingTest, TheSummaryHasTheSentencesForNoneOneAndMany) {
  struct Case {
    const char* what;
    std::vector<Counter> counters;
    std::vector<std::string> present;
    std::vector<std::string> absent;
  } cases[] = {
      {"no alliance, no sea battle, no spectacle",
       {{kLandBattlesFought, 6}, {kLandBattlesWon, 5}, {kMenLost, 1200}, {kEnemyMenKilled, 5300}},
       {"Your career in the service of Rome\n\nWon 5 battles, lost 1.\nMen lost: 1200   Foes slain: 5300.\n"
        "Score: 0   Race winnings: 0\nPlunder taken: 0."},
       {"alliance", "sea", "shows"}},
      {"one alliance", {{kAlliancesMade, 1}}, {"You made 1 alliance.\n"}, {"alliances"}},
      {"two alliances", {{kAlliancesMade, 2}}, {"You made 2 alliances.\n"}, {}},
      {"every sea battle won",
       {{kNavalBattlesFought, 3}, {kNavalBattlesWon, 3}, {kShipsLost, 2}, {kEnemyShipsSunk, 9}},
       {"\nWon 3 sea fights. Lost no sea fights.\nYou lost 2 ships and sank 9 of the foe's.\n"}, {}},
      {"one sea battle lost", {{kNavalBattlesFought, 3}, {kNavalBattlesWon, 2}},
       {"Won 2 sea fights. Lost one sea fight.\n"}, {}},
      {"no sea battle won", {{kNavalBattlesFought, 4}}, {"\nLost 4 sea fights.\n"}, {"Won 0 sea"}},
      {"more sea wins than fights: the difference in 16 bits",
       {{kNavalBattlesFought, 1}, {kNavalBattlesWon, 2}}, {"Lost 65535 sea fights."}, {}},
      {"more land wins than fights: the difference in 32 bits", {{kLandBattlesWon, 1}},
       {"Won 1 battles, lost 4294967295."}, {}},
      {"spectacles without races", {{kSpectaclesHeld, 4}}, {"You held 4 shows with no races; won none.\n"}, {}},
      {"spectacles with races", {{kSpectaclesHeld, 4}, {kRacesHeld, 2}, {kRacesWon, 1}},
       {"You held 4 shows with 2 races; won 1.\n"}, {}},
      {"the wide counters in full",
       {{kScoreTotal, 4000000000u}, {kRaceWinnings, 70000}, {kPlunderTotal, 65536}},
       {"Score: 4000000000   Race winnings: 70000\nPlunder taken: 65536."}, {}},
  };
  // Only substrings are checked, so each case names the sentences it needs and those that must be
  // missing. The "difference" cases show losses computed as fought minus won: 1 - 2 wraps to 65535
  // in 16 bits at sea, and 0 - 1 wraps to 4294967295 in 32 bits on land.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    set_counters(c.counters);
    const std::string summary = career_summary();
    for (const std::string& s : c.present) EXPECT_NE(summary.find(s), std::string::npos) << summary;
    for (const std::string& s : c.absent) EXPECT_EQ(summary.find(s), std::string::npos) << summary;
  }
}

TEST_F(EndingTest, TheSummaryIsCutAtItsBuffer) {
  std::string heading(1300, 'A');
  for (size_t i = 0; i < heading.size(); ++i) ds_set_u8(static_cast<uint16_t>(kSummaryHeading + i), 'A');
  ds_set_u8(static_cast<uint16_t>(kSummaryHeading + heading.size()), 0);
  EXPECT_EQ(career_summary(), std::string(kSummaryLimit, 'A'));
}

TEST_F(EndingTest, TheFramedBoxShowsTheTextAndThePromptAndRestoresTheScreen) {
  // A repeating pattern fills the page so that any pixel left unrestored would differ from before.
  for (size_t i = 0; i < kPageSize; ++i) vga_screen[i] = static_cast<uint8_t>(32 + i % 64);
  const Frame before(vga_screen, vga_screen + kPageSize);
  const std::string_view text = gamedata::kDemoEndingText;
  const Rect r = text_box_rect(text, 0, 1, 159, 99);
  // The frame is the text rectangle grown by 7 on every side. The edge colours are read 5 pixels
  // in from its corners.
  const Rect box = grown(r, 7);
  Harness h;
  Frame shown;
  capture_at(h, 3, shown);
  h.events.at(3, [] { testing_support::save_screen_png("ending_text_box"); });
  h.events.key_at(5, SDLK_SPACE);
  show_text_box_and_wait(text);
  // The key comes at tick 5 and the box returns at tick 7.
  EXPECT_EQ(current_tick(), 7u);
  EXPECT_EQ(Frame(vga_screen, vga_screen + kPageSize), before);
  EXPECT_EQ(at(shown, box.x0 + 5, box.y0 + 1), kLightEdge);
  EXPECT_EQ(at(shown, box.x0 + 5, box.y1), kDarkEdge);
  // One pixel outside the frame must still show the original pattern.
  EXPECT_EQ(at(shown, box.x0 - 1, box.y0 + 5), at(before, box.x0 - 1, box.y0 + 5));
  EXPECT_TRUE(text_shown(shown, text, (r.x0 + r.x1) / 2, r.y0, 0, true));
  const int prompt_y = r.y1 - 11 + 2;  // a line of the demo font is 11 rows
  EXPECT_TRUE(text_shown(shown, ds_string_at(kPromptTextPtr), (r.x0 + r.x1) / 2, prompt_y, 15, true));
}

// For "VICI" the framed box is narrower than a message box. Grey lines at the framed box's own
// edges, with colour 3 just outside them, show that its width comes from the text rectangle.
TEST_F(EndingTest, TheFramedBoxIsNotWidenedToThePrompt) {
  constexpr std::string_view kShort = "VICI";
  const Rect box = grown(text_box_rect(kShort, 0, 1, 159, 99), 7);
  ASSERT_LT(box.x1 - box.x0, message_box_rect(kShort).x1 - message_box_rect(kShort).x0);
  std::memset(vga_screen, 3, kPageSize);
  Harness h;
  Frame shown;
  capture_at(h, 3, shown);
  h.events.key_at(5, SDLK_SPACE);
  show_text_box_and_wait(kShort);
  EXPECT_EQ(at(shown, box.x0, box.y0 + 5), kGreyLine);
  EXPECT_EQ(at(shown, box.x1, box.y0 + 5), kGreyLine);
  EXPECT_EQ(at(shown, box.x0 - 1, box.y0 + 5), 3);
  EXPECT_EQ(at(shown, box.x1 + 1, box.y0 + 5), 3);
}

// The two boxes end at ticks 5 and 10; the captions start at tick 12, later
// by the whole triumph parade when the race archive is there.
constexpr uint32_t kParadeTicks = 1855;
// The first caption starts at tick 12, after the second box's key at tick 10.
constexpr uint32_t kCaptionsStart = 12;
// Captions 0 to kEndingCaptionCount - 1 each last kEndingCaptionTicks. The final caption, number
// kEndingCaptionCount, lasts kEndingLastCaptionTicks.
constexpr uint32_t kCaptionsEnd =
    kCaptionsStart + kEndingCaptionCount * kEndingCaptionTicks + kEndingLastCaptionTicks;

// One key for each of the two boxes.
void pass_the_boxes(Harness& h) {
  h.events.key_at(5, SDLK_SPACE);
  h.events.key_at(10, SDLK_SPACE);
}

// Writing the race archive into dir makes the parade run, which delays every caption by
// kParadeTicks.
TEST_F(EndingTest, TheWholeEndingShowsTheBoxesParadesAndTellsTheStory) {
  gamedata::ArchiveBuilder race;
  gamedata::add_mrace_members(race);
  race.write(dir, "MRACE");
  set_counters({{kAlliancesMade, 2}, {kLandBattlesFought, 9}, {kLandBattlesWon, 8}, {kSpectaclesHeld, 3}});
  // The image is copied first so the ending can be shown to leave ds_image as it found it.
  const Frame image(ds_image, ds_image + kImageSize);

  Harness h;
  pass_the_boxes(h);
  Frame summary, second, first_caption, last_caption;
  capture_at(h, 3, summary);
  h.events.at(3, [] { testing_support::save_screen_png("ending_summary"); });
  capture_at(h, 8, second);
  // Captures fall 100 ticks into the first caption and 100 ticks before the end, inside the first
  // and last caption's time.
  capture_at(h, (kCaptionsStart + kParadeTicks) + 100, first_caption);
  capture_at(h, (kCaptionsEnd + kParadeTicks) - 100, last_caption);
  h.events.at((kCaptionsEnd + kParadeTicks) - 100, [] { testing_support::save_screen_png("ending_last_caption"); });
  run_ending_sequence();

  EXPECT_EQ(current_tick(), (kCaptionsEnd + kParadeTicks));
  const std::string text = career_summary();
  EXPECT_TRUE(text_shown(summary, text, 159, text_box_rect(text, 0, 1, 159, 99).y0, 0, true));
  EXPECT_TRUE(text_shown(second, gamedata::kDemoEndingText, 159,
                         text_box_rect(gamedata::kDemoEndingText, 0, 1, 159, 99).y0, 0, true));
  EXPECT_TRUE(text_shown(first_caption, ds_string_at(story_caption(0)), 159, 47, 1, true));
  EXPECT_TRUE(text_shown(last_caption, ds_string_at(story_caption(kEndingCaptionCount)), 159, 47, 1, true));
  // The parade runs once in mode 1. No race pictures stay loaded, the music is stopped and the
  // palette is restored.
  EXPECT_EQ(parade_record.runs, 1);
  EXPECT_EQ(parade_record.last_mode, 1);
  EXPECT_EQ(race_pictures_loaded, 0);
  EXPECT_EQ(current_song, kNoSong);
  EXPECT_TRUE(palette_restored());
  EXPECT_EQ(Frame(ds_image, ds_image + kImageSize), image);
}

// An empty dir has no race archive, so the ending takes exactly kCaptionsEnd ticks.
TEST_F(EndingTest, WithoutTheRaceArchiveTheParadeIsLeftOut) {
  Harness h;
  pass_the_boxes(h);
  run_ending_sequence();
  EXPECT_EQ(parade_record.runs, 0);
  EXPECT_EQ(race_pictures_loaded, 0);
  EXPECT_EQ(current_tick(), kCaptionsEnd);
}

// A caption erases what it drew when its time is up; the next one stands on
// the same panel, its decoration whole, up to the last.
TEST_F(EndingTest, EveryCaptionStandsOnTheWholePanel) {
  Harness h;
  pass_the_boxes(h);
  // One frame is captured 100 ticks into each caption's slot. The frames are compared only after
  // the ending has run.
  Frame captions[kEndingCaptionCount + 1];
  for (int k = 0; k <= kEndingCaptionCount; ++k)
    capture_at(h, kCaptionsStart + kEndingCaptionTicks * static_cast<uint32_t>(k) + 100, captions[k]);
  h.events.at(kCaptionsStart + kEndingCaptionTicks * kEndingCaptionCount + 100,
              [] { testing_support::save_screen_png("ending_finis_caption"); });
  run_ending_sequence();
  for (int k = 0; k <= kEndingCaptionCount; ++k) {
    const std::pair<int, int> off = off_the_panel(captions[k], story_caption(k));
    EXPECT_EQ(off, std::make_pair(-1, -1)) << "caption " << k;
  }
}

// A key 20 ticks into caption 3 cuts the timed captions short. The last caption then runs its full
// time from the tick after the key.
TEST_F(EndingTest, AKeyEndsTheCaptionsButTheLastOneIsStillShown) {
  Harness h;
  pass_the_boxes(h);
  const uint32_t key_at = kCaptionsStart + 3 * kEndingCaptionTicks + 20;
  h.events.key_at(key_at, SDLK_SPACE);
  Frame last;
  capture_at(h, key_at + 10, last);
  run_ending_sequence();
  EXPECT_EQ(current_tick(), key_at + 1 + kEndingLastCaptionTicks);
  EXPECT_TRUE(text_shown(last, ds_string_at(story_caption(kEndingCaptionCount)), 159, 47, 1, true));
}

// The close comes during the first box, during the second box, or 500 ticks into the captions.
// Keys are scheduled only for boxes already passed.
TEST_F(EndingTest, AClosedWindowEndsEveryPartWithinAFrame) {
  // The timed captions end at once once the window is closed, so a close ends
  // the whole ending rather than a minute of captions later.
  for (uint32_t close_at : {3u, 8u, kCaptionsStart + 500}) {
    SCOPED_TRACE(close_at);
    Harness h;
    if (close_at > 5) h.events.key_at(5, SDLK_SPACE);
    if (close_at > 10) h.events.key_at(10, SDLK_SPACE);
    h.events.close_at(close_at);
    run_ending_sequence();
    // Each part must return within three ticks of the close, with the quit flag set and the
    // palette restored.
    EXPECT_LE(current_tick(), close_at + 3);
    EXPECT_TRUE(quit_requested);
    EXPECT_TRUE(palette_restored());
  }
}

// The demo save puts the campaign at rank 7 with 12 alliances made.
TEST_F(EndingTest, TheDemoSaveOnTheEveOfTriumphWinsAtTheNextEndOfTurn) {
  gamedata::write_eve_of_triumph_save(dir);
  ASSERT_TRUE(load_saved_game(save_slot_file_name(gamedata::kEveOfTriumphSlot)));
  EXPECT_EQ(rank(), 7);
  EXPECT_NE(career_summary().find("You made 12 alliances."), std::string::npos);

  Harness h;
  // 'E' is pressed at tick 5, and Return every 20 ticks answers the turn's messages.
  h.events.key_at(5, 'E');
  for (uint32_t t = 20; t < 2000; t += 20) h.events.key_at(t, SDLK_RETURN);  // any message of the turn
  int endings = 0;
  CampaignCallouts callouts;
  // The ending callout is counted instead of run, so reaching rank 8 must call it exactly once.
  callouts.ending = [&endings] { ++endings; };
  run_campaign(callouts);
  EXPECT_EQ(endings, 1);
  EXPECT_EQ(rank(), 8);
  EXPECT_FALSE(quit_requested);
}

}  // namespace
