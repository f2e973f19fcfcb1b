// The game menu and saving: save and load through the slot menu and the
// description editor, New game, About, Difficulty and Quit.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "world/campaign_state.h"
#include "campaign/game_menu.h"
#include "campaign/game_menu_data.h"
#include "campaign/save_description_editor.h"
#include "campaign/save_slot_picker.h"
#include "engine/boxes.h"
#include "engine/menus.h"
#include "engine/message_box.h"
#include "engine/save_slots.h"
#include "engine/saved_games.h"
#include "engine/text.h"
#include "game_menu_fixture.h"
#include "gamedata/archive_writer.h"
#include "gamedata/demo/game_menu.h"
#include "gamedata/palette.h"
#include "gamedata/save_builder.h"

namespace {

using testing_support::Harness;

Bytes slot_bytes(int slot) { return read_whole_file(save_slot_path(slot).c_str()).value_or(Bytes{}); }
std::string slot_description(int slot) {
  Bytes b = slot_bytes(slot);
  if (b.size() < kSaveHeaderSize) return "";
  std::string s(b.begin() + 4, b.begin() + kSaveHeaderSize);
  return s.substr(0, s.find('\0'));
}
std::string edit_text() { return std::string(ds_text(kSaveNameEdit).substr(0, 48)); }

using GameMenuTest = GameMenuFixture;

TEST_F(GameMenuTest, SaveThenLoadThroughTheMenuRestoresTheCampaign) {
  set_treasury(1234);
  {
    Harness h;
    h.events.key_at(5, 's');  // Save
    h.events.key_at(10, '3');  // slot 2
    uint32_t t = type(h.events, 15, "roma");
    h.events.key_at(t + 2, SDLK_RETURN);
    EXPECT_EQ(run_game_menu(), GameMenuOutcome::kContinue);
    EXPECT_FALSE(h.events.watchdog_fired());
  }
  EXPECT_EQ(slot_description(2), "roma");
  EXPECT_FALSE(std::filesystem::exists(temporary_save_path(save_slot_path(2))));

  set_treasury(1);
  Harness h;
  h.events.key_at(5, 'l');
  std::vector<uint8_t> slots;
  capture_at(h.events, 9, slots);
  h.events.key_at(10, '3');
  EXPECT_EQ(run_game_menu(), GameMenuOutcome::kContinue);
  std::memcpy(vga_screen, slots.data(), kPageSize);
  testing_support::save_screen_png("save_slot_list");
  EXPECT_EQ(treasury(), 1234);
  // The picker shows the description it read from the file.
  EXPECT_EQ(ds_text(save_slot_description(2)), "roma");
}

TEST_F(GameMenuTest, SavingOverASlotPrefillsItsDescriptionAndAnEmptyLineSavesTheDefault) {
  // Keys typed into slot 0's line (backspace is 8), and the description saved.
  const struct {
    std::string keys;
    std::string saved;
  } saves[] = {{"x", "x"}, {"y", "xy"}, {"\b\b\b", gamedata::kDemoDefaultDescription}};
  for (const auto& save : saves) {
    Harness h;
    h.events.key_at(5, '1');
    h.events.key_at(type(h.events, 8, save.keys) + 1, SDLK_RETURN);
    save_game_entry();
    EXPECT_EQ(slot_description(0), save.saved) << save.keys;
  }
}

// Letters are upper case with Shift or Caps Lock on, also with both: the keys
// as SDL sends them on a US layout (Shift with Caps Lock types "a").
TEST_F(GameMenuTest, ANameTypedWithCapsLockIsSavedInCapitals) {
  Harness h;
  h.events.key_at(5, '6');
  h.events.key_at(8, SDLK_a, KMOD_LSHIFT | KMOD_CAPS);
  h.events.key_at(9, SDLK_b, KMOD_CAPS);
  h.events.key_at(10, SDLK_c);
  h.events.key_at(11, SDLK_d, KMOD_RSHIFT);
  h.events.key_at(12, SDLK_1, KMOD_LSHIFT | KMOD_CAPS);
  h.events.key_at(14, SDLK_RETURN, KMOD_CAPS);
  save_game_entry();
  EXPECT_EQ(slot_description(5), "ABcD!");
}

// The editor stops at 48 characters or where the cursor reaches 277 - w,
// whichever comes first; a 48-character description is pre-filled as 47.
TEST_F(GameMenuTest, TheEditorStopsAtFortyEightCharactersOrTheRightEdge) {
  const int w = static_cast<int>(text_width("M")) - current_font().spacing();
  for (char key : {'i', 'M'}) {
    const int slot = key == 'i' ? 4 : 5;
    Harness h;
    h.events.key_at(5, static_cast<SDL_Keycode>('1' + slot));
    uint32_t t = type(h.events, 8, std::string(60, key));
    h.events.key_at(t + 1, SDLK_RETURN);
    save_game_entry();
    std::string saved = slot_description(slot);
    ASSERT_FALSE(saved.empty()) << key;
    EXPECT_EQ(saved, std::string(saved.size(), key));
    if (65 + static_cast<int>(text_width(std::string(47, key))) < 277 - w) {
      EXPECT_EQ(saved.size(), 48u) << key;
    } else {
      EXPECT_LT(saved.size(), 48u) << key;
      EXPECT_LT(65 + static_cast<int>(text_width(saved.substr(1))), 277 - w) << key;
      EXPECT_GE(65 + static_cast<int>(text_width(saved)), 277 - w) << key;
    }
  }
  // Written so by another program: 48 characters, no NUL.
  Bytes file = slot_bytes(4);
  std::fill(file.begin() + 4, file.begin() + kSaveHeaderSize, 'k');
  gamedata::write_file(save_slot_path(4), file);
  Harness h;
  h.events.key_at(5, '5');
  h.events.key_at(10, SDLK_ESCAPE);
  save_game_entry();
  EXPECT_EQ(ds_text(save_slot_description(4)), std::string(48, 'k'));
  EXPECT_EQ(edit_text(), std::string(47, 'k'));
}

TEST_F(GameMenuTest, EscapeOrAClosedWindowWhileTypingLeavesTheSlotUntouched) {
  ASSERT_TRUE(write_saved_game(6));
  const Bytes before = slot_bytes(6);
  {
    Harness h;
    h.events.key_at(5, '7');
    h.events.key_at(8, 'z');
    click(h.events, 9, 300, 190);  // a click only redraws the cursor
    h.events.key_at(14, SDLK_ESCAPE);
    save_game_entry();
    EXPECT_FALSE(h.events.watchdog_fired());
  }
  EXPECT_EQ(slot_bytes(6), before);
  Harness h;
  h.events.key_at(5, '7');
  h.events.key_at(8, 'z');
  h.events.close_at(10);
  save_game_entry();
  EXPECT_EQ(slot_bytes(6), before);
}

// A failed write keeps the old save and says so with the game data's message.
TEST_F(GameMenuTest, AFailedSaveIsReportedAndKeepsTheOldSave) {
  ASSERT_TRUE(write_saved_game(1));
  const Bytes before = slot_bytes(1);
  SaveFileOps ops;
  ops.rename = [](const std::string&, const std::string&) { return false; };
  set_save_file_ops(ops);
  Harness h;
  h.events.key_at(5, '2');
  h.events.key_at(8, SDLK_RETURN);
  std::vector<uint8_t> frame;
  capture_at(h.events, 14, frame);
  h.events.key_at(15, ' ');
  save_game_entry();
  EXPECT_TRUE(box_shown(frame, message_box_rect(gamedata::kDemoSaveFailed)));
  EXPECT_EQ(slot_bytes(1), before);
}

TEST_F(GameMenuTest, LoadReportsEmptySlotsAndRejectedFiles) {
  // Another tag: the picker shows the slot as empty.
  Bytes file = gamedata::build_saved_game(Bytes(ds_image, ds_image + kImageSize));
  file[0] ^= 0xFF;
  gamedata::write_file(save_slot_path(3), file);
  // The right header but one byte short: listed, then refused by the loader.
  Bytes short_file = gamedata::build_saved_game(Bytes(ds_image, ds_image + kImageSize));
  short_file.pop_back();
  std::copy_n("SHORT", 5, short_file.begin() + 4);
  gamedata::write_file(save_slot_path(4), short_file);

  struct Case {
    SDL_Keycode slot_key;
    const char* message;
  } cases[] = {{'4', gamedata::kDemoSlotEmpty}, {'9', gamedata::kDemoSlotEmpty}, {'5', gamedata::kDemoLoadFailed}};
  for (const Case& c : cases) {
    Harness h;
    h.events.key_at(5, c.slot_key);
    std::vector<uint8_t> frame;
    capture_at(h.events, 12, frame);
    h.events.key_at(13, ' ');
    set_treasury(999);
    load_game_entry();
    EXPECT_TRUE(box_shown(frame, message_box_rect(c.message))) << c.message;
    EXPECT_EQ(treasury(), 999) << c.message;
  }
}

// The slot menu's item count is game data: an item past the nine slots names
// no file and is treated as no choice.
TEST_F(GameMenuTest, ASlotMenuItemPastTheNineSlotsIsNoChoice) {
  MenuDescriptor menu(kSaveSlotMenu);
  menu.set_item_count(12);
  MenuItem extra = menu.item(10);
  extra.set_label(kSaveSlotTitle);
  extra.set_hotkey('Z');
  Harness h;
  h.events.key_at(5, 'z');
  h.events.key_at(10, 'a');  // would be typed into an editor
  h.events.key_at(12, SDLK_RETURN);
  h.events.close_at(20);
  save_game_entry();
  load_game_entry();
  for (int n = 0; n < kSaveSlotCount; ++n) EXPECT_FALSE(std::filesystem::exists(save_slot_path(n))) << n;
}

TEST_F(GameMenuTest, NewGameAppliesOnlyAnImageThatFitsTheTable) {
  const Bytes start = gamedata::demo_image().image();
  set_treasury(4321);
  ASSERT_TRUE(start_new_game());
  EXPECT_EQ(treasury(), static_cast<uint16_t>(start[kTreasury] | start[kTreasury + 1] << 8));

  Bytes good = gamedata::build_saved_game(start);
  Bytes short_one(good.begin(), good.end() - 1);
  Bytes long_one = good;
  long_one.push_back(0);
  Bytes other_tag = good;
  other_tag[3] ^= 1;
  for (const Bytes* member : {&short_one, &long_one, &other_tag}) {
    gamedata::ArchiveBuilder zelk;
    zelk.add_packed(kNewGameMember, *member);
    zelk.write(dir, "ZELK");
    set_treasury(4321);
    const std::vector<uint8_t> before(ds_image, ds_image + kImageSize);
    EXPECT_FALSE(start_new_game());
    EXPECT_EQ(std::memcmp(ds_image, before.data(), kImageSize), 0);
  }
  std::filesystem::remove(dir + "/ZELK.DIR");
  EXPECT_FALSE(start_new_game());
}

// A campaign played on (counters, event flags, records) comes back to the
// start in every saved block, the header's tag included.
TEST_F(GameMenuTest, NewGameResetsEverySavedBlock) {
  const Bytes start = gamedata::demo_image().image();
  const std::vector<gamedata::SaveBlockSpec> table = gamedata::read_save_block_table(start);
  for (const gamedata::SaveBlockSpec& b : table)
    if (b.ds_offset != kSaveTag) std::memset(ds_image + b.ds_offset, 0xA5, b.length);
  ASSERT_TRUE(start_new_game());
  for (const gamedata::SaveBlockSpec& b : table)
    EXPECT_EQ(std::memcmp(ds_image + b.ds_offset, start.data() + b.ds_offset, b.length), 0)
        << "block at DS:0x" << std::hex << b.ds_offset;
}

TEST_F(GameMenuTest, AboutShowsTheProgramAndItsVersion) {
  Harness h;
  h.events.key_at(5, 'a');
  std::vector<uint8_t> frame;
  capture_at(h.events, 10, frame);
  h.events.key_at(11, ' ');
  EXPECT_EQ(run_game_menu(), GameMenuOutcome::kContinue);
  EXPECT_TRUE(box_shown(frame, message_box_rect(kAboutText)));
  std::memcpy(vga_screen, frame.data(), kPageSize);
  testing_support::save_screen_png("about_box");
}

TEST_F(GameMenuTest, DifficultyForAllActivitiesOrOne) {
  auto levels = [] {
    return std::vector<int>{ds_u8(kDifficultyLevels), ds_u8(kDifficultyLevels + 1), ds_u8(kDifficultyLevels + 2),
                            ds_u8(kDifficultyLevels + 3)};
  };
  {
    Harness h;
    h.events.key_at(5, 'd');
    h.events.key_at(10, 'h');  // hard for all
    run_game_menu();
  }
  EXPECT_EQ(levels(), (std::vector<int>{2, 2, 2, 2}));
  Harness h;
  h.events.key_at(5, 'd');
  h.events.key_at(10, 'b');  // by activity
  h.events.key_at(15, 'n');  // naval battles
  h.events.key_at(20, 'e');  // easy
  h.events.key_at(25, 'b');  // back
  h.events.key_at(30, SDLK_ESCAPE);
  run_game_menu();
  EXPECT_FALSE(h.events.watchdog_fired());
  EXPECT_EQ(levels(), (std::vector<int>{2, 2, 2, 0}));
  EXPECT_EQ(ds_text(kLevelMenuTitle), "NAVAL BATTLES LEVEL");
}

TEST_F(GameMenuTest, QuitAsksFirst) {
  struct Case {
    SDL_Keycode answer;
    GameMenuOutcome outcome;
  } cases[] = {{'y', GameMenuOutcome::kEndCampaign}, {'n', GameMenuOutcome::kContinue}};
  for (const Case& c : cases) {
    Harness h;
    h.events.key_at(5, 'q');
    h.events.key_at(10, c.answer);
    EXPECT_EQ(run_game_menu(), c.outcome);
  }
  Harness h;
  h.events.close_at(5);
  EXPECT_EQ(run_game_menu(), GameMenuOutcome::kContinue);
  EXPECT_EQ(quit_requested, 1);
}

}  // namespace

namespace {

// While a description is typed, the slot menu's title line shows the prompt
// alone: the title under it is wiped in the box's own grey, not left to show
// through between the prompt's letters.
TEST_F(GameMenuTest, TheNamePromptReplacesTheSlotMenuTitle) {
  Harness h;
  h.events.key_at(5, '1');
  std::vector<uint8_t> typing;
  capture_at(h.events, 9, typing);
  h.events.key_at(10, SDLK_ESCAPE);
  save_game_entry();
  ASSERT_EQ(typing.size(), kPageSize);
  std::memcpy(vga_screen, typing.data(), kPageSize);
  testing_support::save_screen_png("save_name_prompt");

  // The prompt alone on the box's grey, at the title's place (middle 160, row 46).
  const Rect box{40, 40, 280, 158};
  ASSERT_TRUE(box_shown(typing, box));
  std::memset(vga_screen, kPanelFill, kPageSize);
  draw_target = vga_screen;
  text_colour = 15;
  draw_text_middle(ds_text(kSaveNamePrompt), 160, 46);
  int wrong = 0;
  for (int y = 44; y < 60; ++y)
    for (int x = box.x0 + 4; x <= box.x1 - 4; ++x) {
      const int i = y * kScreenWidth + x;
      if (typing[static_cast<size_t>(i)] != vga_screen[i] && wrong++ < 5)
        ADD_FAILURE() << "title line at " << x << "," << y << ": " << int(typing[static_cast<size_t>(i)]) << " for "
                      << int(vga_screen[i]);
    }
  EXPECT_EQ(wrong, 0);
}

}  // namespace
