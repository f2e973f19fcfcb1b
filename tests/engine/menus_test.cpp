// Menus of the image: drawing, the hit test, the modal loop under scripted
// keys and clicks, and the yes/no question.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "engine/boxes.h"
#include "engine/clock.h"
#include "engine/colour_remap.h"
#include "engine/menus.h"
#include "engine/text.h"
#include "gamedata/menu_builder.h"
#include "screen_fixture.h"
#include "support/harness.h"

using testing_support::Harness;

namespace {

// Five items in a column 12 rows apart (rows 10 high, two blank rows between):
// "N" twice (the second disabled), a digit, no hotkey, and "Q".
class Menus : public ScreenFixture {
 protected:
  // Each test gets a fresh demo image with one menu added. The screen fixture's SetUp runs first
  // so the screen is ready before the image is loaded.
  void SetUp() override {
    ScreenFixture::SetUp();
    gamedata::ImageBuilder image = gamedata::demo_image();
    gamedata::MenuSpec spec;
    // Screen coordinates, with both corners inside the box: the hit test finds (200, 130) inside
    // the box but outside every item.
    spec.box = {40, 30, 200, 130};
    spec.text_colour = 0x0104;  // set 1, colour 4: palette 20
    spec.title = "ORDERS";
    // The explicit length keeps the embedded NUL, so item 3 ("AWAY") has no hotkey. The first and
    // third items share N.
    spec.items = gamedata::stacked_items({"NEW GAME", "LOAD", "SAVE", "AWAY", "QUIT"}, std::string("N1N\0Q", 5),
                                         10, 20, 141, 10, 12);
    spec.items[2].disabled = true;
    // The returned handle addresses the menu in the image. Every MenuDescriptor and menu call
    // below goes through it.
    menu_ = gamedata::add_menu(image, spec);
    load(image);
  }

  // A point inside item i on the screen.
  static int item_x() { return 60; }
  // Item i's top row is 30 + 20 + 12i, and this point sits 4 rows below it; item 0 spans rows
  // 50..59.
  static int item_y(int i) { return 30 + 20 + 12 * i + 4; }
  // Palette indices found in the label area of item i.
  std::vector<int> label_colours(int i) const {
    // Scans item i's rows from 11 columns past its left edge, which skips the marker columns
    // 50..58. It collects each palette index other than 0 and 26 once, in the order first met.
    std::vector<int> found;
    const MenuItem item = MenuDescriptor(menu_).item(i);
    for (int y = 30 + item.y0(); y <= 30 + item.y1(); ++y)
      for (int x = 40 + item.x0() + 11; x <= 40 + item.x1(); ++x) {
        const int p = pixel(x, y);
        if (p != 0 && p != 26 && std::find(found.begin(), found.end(), p) == found.end()) found.push_back(p);
      }
    return found;
  }

  // Pixels of a colour in the title's rows.
  static int title_pixels(int colour) {
    // Counts one colour over rows 32..47, columns 41..199, the band where the title is drawn.
    int n = 0;
    for (int y = 32; y < 48; ++y)
      for (int x = 41; x < 200; ++x) n += pixel(x, y) == colour;
    return n;
  }

  // Handle of the menu built in SetUp.
  uint16_t menu_ = 0;
};

constexpr int kLabel = 20;
// The ink of the disabled colour, through the basic colour set.
int disabled_ink() { return colour_remap(0, kDisabledColour); }
// 4 XOR 15 is 11, so with set 1's offset of 16 the title is palette 27.
constexpr int kTitle = 16 + (4 ^ 15);  // the menu's colour XOR 15

// Item edges are inclusive: item 0 covers x 50..190 and y 50..59, row 60 lies in the gap, and a
// disabled item is still hit.
TEST_F(Menus, HitTestFindsTheFirstItemHoldingThePoint) {
  struct Case {
    const char* what;
    int x, y;
    uint32_t item;
  } cases[] = {
      {"inside the first item", 60, 55, 0},
      {"its left and top edge", 50, 50, 0},
      {"its right and bottom edge", 190, 59, 0},
      {"between two items", 60, 60, kNoMenuItem},
      {"the second item", 60, 62, 1},
      {"the disabled item", 60, 76, 2},
      {"the box corner, outside every item", 40, 30, kNoMenuItem},
      {"the box's far corner", 200, 130, kNoMenuItem},
      {"right of the items, inside the box", 195, 55, kNoMenuItem},
      {"left of the box", 39, 55, kNoMenuItem},
      {"below the box", 60, 131, kNoMenuItem},
  };
  for (const Case& c : cases) EXPECT_EQ(menu_hit_test(menu_, c.x, c.y), c.item) << c.what;
  // With the count at zero no item is tested, even though the item data stays in the image.
  MenuDescriptor(menu_).set_item_count(0);
  EXPECT_EQ(menu_hit_test(menu_, 60, 55), kNoMenuItem) << "no items";
}

// Hotkeys match either case and the first item holding the key wins. A right click anywhere picks
// the item without a hotkey. Any button over an item picks it, disabled or not.
TEST_F(Menus, RunMenuAnswersKeysAndClicks) {
  struct Case {
    const char* what;
    std::function<void(testing_support::ScriptedEvents&)> script;
    uint32_t choice;
  } cases[] = {
      {"lower-case n chooses N", [](auto& e) { e.key_at(3, SDLK_n); }, 0},
      {"upper-case N", [](auto& e) { e.key_at(3, SDLK_n, KMOD_LSHIFT); }, 0},
      {"a digit", [](auto& e) { e.key_at(3, SDLK_1); }, 1},
      {"a key that is no hotkey waits on", [](auto& e) { e.key_at(3, SDLK_x); e.key_at(6, SDLK_q); }, 4},
      {"Escape", [](auto& e) { e.key_at(3, SDLK_ESCAPE); }, kMenuCancelled},
      {"the window closed", [](auto& e) { e.close_at(3); }, kMenuCancelled},
      {"a right click chooses the item without hotkey",
       [](auto& e) { e.mouse_button_at(3, SDL_BUTTON_RIGHT, true, 5, 5); e.mouse_button_at(5, SDL_BUTTON_RIGHT, false, 5, 5); },
       3},
      {"a click on an item",
       [](auto& e) {
         e.mouse_button_at(3, SDL_BUTTON_LEFT, true, item_x(), item_y(4));
         e.mouse_button_at(5, SDL_BUTTON_LEFT, false, item_x(), item_y(4));
       },
       4},
      {"a disabled item can be chosen",
       [](auto& e) {
         e.mouse_button_at(3, SDL_BUTTON_MIDDLE, true, item_x(), item_y(2));
         e.mouse_button_at(5, SDL_BUTTON_MIDDLE, false, item_x(), item_y(2));
       },
       2},
      {"a click between items waits on",
       [](auto& e) {
         e.mouse_button_at(3, SDL_BUTTON_LEFT, true, item_x(), 60);
         e.mouse_button_at(5, SDL_BUTTON_LEFT, false, item_x(), 60);
         e.mouse_button_at(8, SDL_BUTTON_LEFT, true, item_x(), item_y(1));
         e.mouse_button_at(9, SDL_BUTTON_LEFT, false, item_x(), item_y(1));
       },
       1},
  };
  for (const Case& c : cases) {
    // Each case gets a new harness so its scripted ticks count from zero.
    Harness h(500);
    c.script(h.events);
    EXPECT_EQ(run_menu(menu_), c.choice) << c.what;
    // The watchdog staying quiet shows run_menu returned on its own, not because the harness ended
    // it.
    EXPECT_FALSE(h.events.watchdog_fired()) << c.what;
  }
}

// The chosen label is redrawn in colour 15 and stays so after run_menu returns.
TEST_F(Menus, TheChosenLabelTurnsColour15) {
  draw_menu(menu_, 2);
  EXPECT_EQ(label_colours(1), std::vector<int>{kLabel});
  Harness h;
  h.events.key_at(2, SDLK_1);
  EXPECT_EQ(run_menu(menu_), 1u);
  EXPECT_EQ(label_colours(1), std::vector<int>{15});
}

// Giving item 3 a hotkey leaves no item without one, so the right click is ignored and only Escape
// ends the menu.
TEST_F(Menus, ARightClickWithoutAnItemWithoutHotkeyDoesNothing) {
  MenuDescriptor(menu_).item(3).set_hotkey('A');
  Harness h(500);
  h.events.mouse_button_at(3, SDL_BUTTON_RIGHT, true, item_x(), item_y(3));
  h.events.mouse_button_at(5, SDL_BUTTON_RIGHT, false, item_x(), item_y(3));
  h.events.key_at(8, SDLK_ESCAPE);
  EXPECT_EQ(run_menu(menu_), kMenuCancelled);
  EXPECT_EQ(current_tick(), 10u);  // Escape's frame and one more without a button
}

// The button already held at open must be released (tick 3) before a press counts. The release
// after the choice (tick 12) is also waited for, which leaves mouse_buttons at zero.
TEST_F(Menus, ButtonsHeldAtTheStartAndAfterTheChoiceAreWaitedFor) {
  Harness h(500);
  // Held over the first item when the menu opens: it must not count.
  mouse_x = item_x();
  mouse_y = item_y(0);
  mouse_buttons = 1;
  h.events.mouse_button_at(3, SDL_BUTTON_LEFT, false, item_x(), item_y(0));
  h.events.mouse_button_at(6, SDL_BUTTON_LEFT, true, item_x(), item_y(4));
  h.events.mouse_button_at(12, SDL_BUTTON_LEFT, false, item_x(), item_y(4));
  EXPECT_EQ(run_menu(menu_), 4u);
  EXPECT_EQ(current_tick(), 14u);  // after the frame that saw no button
  EXPECT_EQ(mouse_buttons, 0u);
}

// With quit_requested set, run_menu cancels before presenting any frame, so the tick stays 0
// whether or not the menu has items.
TEST_F(Menus, AfterTheCloseEveryMenuIsCancelledWithoutAFrame) {
  Harness h;
  quit_requested = 1;
  EXPECT_EQ(run_menu(menu_), kMenuCancelled);
  MenuDescriptor(menu_).set_item_count(0);
  EXPECT_EQ(run_menu(menu_), kMenuCancelled);
  EXPECT_EQ(current_tick(), 0u);
}

// With no items, neither the n hotkey nor a click over the old item area chooses anything.
TEST_F(Menus, AMenuWithoutItemsAnswersOnlyEscape) {
  MenuDescriptor(menu_).set_item_count(0);
  Harness h(500);
  h.events.key_at(2, SDLK_n);
  h.events.mouse_button_at(3, SDL_BUTTON_LEFT, true, item_x(), item_y(0));
  h.events.mouse_button_at(4, SDL_BUTTON_LEFT, false, item_x(), item_y(0));
  h.events.key_at(7, SDLK_ESCAPE);
  EXPECT_EQ(run_menu(menu_), kMenuCancelled);
  EXPECT_EQ(current_tick(), 9u);
}

// Filling the screen with 3 makes untouched pixels visible. In style 0 the label area still shows
// 3 around the ink, while style 2's background is 26, which label_colours skips.
TEST_F(Menus, DrawMenuBackgroundsLabelsAndDisabledItems) {
  std::memset(vga_screen, 3, kPageSize);
  draw_menu(menu_, 0);
  EXPECT_EQ(pixel(40, 30), 3) << "style 0 has no background";
  EXPECT_EQ(label_colours(0), (std::vector<int>{3, kLabel}));
  EXPECT_EQ(label_colours(2), (std::vector<int>{3, disabled_ink()}));

  draw_menu(menu_, 1);
  EXPECT_EQ(pixel(44, 33), 26) << "style 1 is the picture panel";
  EXPECT_EQ(pixel(40, 30), 3);

  draw_menu(menu_, 2);
  EXPECT_EQ(pixel(100, 30), 15) << "style 2 is a raised box";
  EXPECT_EQ(pixel(100, 130), 0);
  EXPECT_EQ(label_colours(4), std::vector<int>{kLabel});
  EXPECT_EQ(label_colours(2), std::vector<int>{disabled_ink()});
  EXPECT_EQ(pixel(52, 54), 26) << "no markers without a frame flag";
}

// Indexes below zero or at or past the item count of 5 leave every pixel as it was. A highlight
// turns even a disabled label 15, and unhighlighting redraws it in the disabled ink with no 15
// left.
TEST_F(Menus, DrawMenuItemHighlightsAndIgnoresIndexesOutOfTheItems) {
  draw_menu(menu_, 2);
  const std::vector<uint8_t> before = screen();
  for (int32_t index : {255, -1, 5, 1000}) {
    draw_menu_item(menu_, index, true);
    EXPECT_EQ(screen(), before) << index;
  }
  draw_menu_item(menu_, 2, true);
  EXPECT_EQ(label_colours(2), std::vector<int>{15});
  draw_menu_item(menu_, 2, false);
  EXPECT_EQ(label_colours(2), std::vector<int>{disabled_ink()}) << "drawn over the old label";
}

// With frame flag 1 set, each item gets a hollow colour-8 marker in columns 50..58, and rows
// 59..61 between items stay 26. The title is drawn in kTitle.
TEST_F(Menus, MarkersPerItemOrOnePerStripAndTheTitle) {
  const MenuDescriptor m(menu_);
  m.set_frame_flag(1, 1);
  draw_menu(menu_, 2);
  // The marker of item 0: column 50, rows 50..58.
  for (int x = 51; x <= 57; ++x) {
    EXPECT_EQ(pixel(x, 50), 8) << x;
    EXPECT_EQ(pixel(x, 58), 8) << x;
  }
  EXPECT_EQ(pixel(52, 54), 8);
  EXPECT_EQ(pixel(53, 54), 26);
  EXPECT_EQ(pixel(56, 54), 8);
  EXPECT_EQ(pixel(52, 60), 26) << "a gap between the markers of two items";
  EXPECT_GT(title_pixels(kTitle), 5);

  // A strip: one marker from the first item's top to the last one's bottom.
  m.set_strip(1);
  draw_menu(menu_, 2);
  EXPECT_EQ(pixel(52, 60), 8);
  EXPECT_EQ(pixel(55, 106), 8);
  EXPECT_EQ(pixel(55, 58), 26);

  // Clearing resets both frame flags, paints the strip's whole area 26 and redraws the title in
  // the disabled ink.
  clear_menu_strip(menu_);
  EXPECT_EQ(m.frame_flag(0), 0);
  EXPECT_EQ(m.frame_flag(1), 0);
  for (int y = 50; y <= 106; ++y)
    for (int x = 50; x <= 58; ++x) ASSERT_EQ(pixel(x, y), 26) << x << "," << y;
  EXPECT_GT(title_pixels(disabled_ink()), 5);
  EXPECT_EQ(title_pixels(kTitle), 0);

  // Without a strip the markers stay on the screen.
  m.set_strip(0);
  // Frame flag 1 was zeroed by the clear above; setting flag 0 alone still draws markers.
  m.set_frame_flag(0, 1);
  draw_menu(menu_, 2);
  clear_menu_strip(menu_);
  EXPECT_EQ(pixel(52, 54), 8);
}

// Compares a hash of the whole screen, so any change in menu drawing breaks it. The PNG is saved
// for inspecting the result.
TEST_F(Menus, FrameOfADrawnMenu) {
  MenuDescriptor(menu_).set_frame_flag(0, 1);
  draw_menu(menu_, 2);
  draw_menu_item(menu_, 4, true);
  testing_support::save_screen_png("menu_drawn");
  EXPECT_TRUE(testing_support::screen_hash_is(0xDA5026D1DEEFC064ull, "menu_drawn"));
}

// ---------------------------------------------------------------------------

using AskYesNo = ScreenFixture;

// The smallest box spans x 115..203, centred on 159. Both items sit 16..6 rows above the box
// bottom, with their coordinates relative to the box.
TEST_F(AskYesNo, AnEmptyTextBuildsTheSmallestBox) {
  Harness h;
  h.events.key_at(2, SDLK_ESCAPE);
  EXPECT_FALSE(ask_yes_no(""));
  const MenuDescriptor m = yes_no_menu();
  EXPECT_EQ(m.x0(), 115);
  EXPECT_EQ(m.x1(), 203);
  const int16_t height = static_cast<int16_t>(m.y1() - m.y0());
  EXPECT_EQ(m.item(0).rect(), (Rect{14, static_cast<int16_t>(height - 16), 42, static_cast<int16_t>(height - 6)}));
  EXPECT_EQ(m.item(1).rect(), (Rect{50, static_cast<int16_t>(height - 16), 74, static_cast<int16_t>(height - 6)}));
  // The word 10 bytes into the yes/no menu still points at the first item, so the layout moves the
  // items in place rather than the pointer.
  EXPECT_EQ(ds_u16(kYesNoMenu + 10), kYesNoFirstItem) << "the items stay where the data put them";
}

// The first call only lays out the box, so click_item can read the item rectangles from the image
// afterwards.
TEST_F(AskYesNo, OnlyTheFirstChoiceIsYes) {
  constexpr std::string_view kQuestion = "END THE TURN?";
  {
    // A first question lays out the box and its items in the image.
    Harness h;
    h.events.key_at(1, SDLK_ESCAPE);
    ask_yes_no(kQuestion);
  }
  // Item rectangles are relative to the box, so the click point adds the box origin to the
  // rectangle's centre.
  auto click_item = [](int i) {
    const MenuDescriptor m = yes_no_menu();
    const Rect r = m.item(i).rect();
    const int x = m.x0() + (r.x0 + r.x1) / 2;
    const int y = m.y0() + (r.y0 + r.y1) / 2;
    return [x, y](testing_support::ScriptedEvents& e) {
      e.mouse_button_at(3, SDL_BUTTON_LEFT, true, x, y);
      e.mouse_button_at(5, SDL_BUTTON_LEFT, false, x, y);
    };
  };
  struct Case {
    const char* what;
    std::function<void(testing_support::ScriptedEvents&)> script;
    bool yes;
  } cases[] = {
      {"y", [](auto& e) { e.key_at(3, SDLK_y); }, true},
      {"n", [](auto& e) { e.key_at(3, SDLK_n); }, false},
      {"Escape", [](auto& e) { e.key_at(3, SDLK_ESCAPE); }, false},
      {"the window closed", [](auto& e) { e.close_at(3); }, false},
      {"a click on the first item", click_item(0), true},
      {"a click on the second item", click_item(1), false},
  };
  for (const Case& c : cases) {
    Harness h(500);
    // A patterned screen makes the restore check meaningful: after every answer the screen must
    // match its state before the box opened.
    fill_pattern();
    const std::vector<uint8_t> before = screen();
    c.script(h.events);
    EXPECT_EQ(ask_yes_no(kQuestion), c.yes) << c.what;
    EXPECT_FALSE(h.events.watchdog_fired()) << c.what;
    EXPECT_EQ(screen(), before) << c.what << ": the box is removed";
  }
}

}  // namespace
