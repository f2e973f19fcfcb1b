#include "gamedata/demo/province_panels.h"

#include "gamedata/demo/fleets_and_taxes.h"
#include "gamedata/demo/province_screen.h"
#include "gamedata/menu_builder.h"
#include "gamedata/picture_builder.h"
#include "world/status_panels.h"
#include "world/campaign_state.h"

namespace gamedata {

namespace {

// A ship type's label: its word, a space, and room for the count and its text
// that the screen writes after the space.
std::string ship_label(const char* word) { return std::string(word) + " " + std::string(kShipLabelTailLimit, ' '); }

// The ships drawn beside the labels of the fleet menu (screen coordinates):
// their size, and the top-left corner and label row that keep them under the
// title band and inside the panel's frame, clear of the labels on the left.
struct ShipLook {
  int length, banks, sail;
  int left, top, label_y;
};
constexpr ShipLook kShips[3] = {
    {34, 1, 8, 104, 100, 102},
    {42, 2, 9, 100, 122, 125},
    {50, 3, 10, 96, 150, 154},
};
constexpr int16_t kLabelColumn = 14;  // as the province menu's items

// The mood face's top-left corner: against the panel's right edge, in the
// rows the message boxes keep free of text, a clear row under the status line
// (ink to row 114) and above the people line (ink from row 140).
constexpr int kFaceLeft = 282, kFaceTop = 116;

// A galley seen from the side, bow to the left: a sail on its mast, the hull
// with a ram and a curled stern, a bank of oars for each row of rowers, and
// the water under it. The ram is black: the dark grey would hardly part from
// the panel's grey the ship stands on.
Picture ship_picture(const ShipLook& look) {
  constexpr uint8_t kClear = 5, kWood = 6, kGilt = 14, kSail = 15, kStripe = 4, kRam = 0, kWater = 9;
  const int length = look.length, deck = look.sail + 2, hull_rows = 2 + look.banks;
  Picture p(length, deck + hull_rows + 4, kClear);
  p.transparent = kClear;
  const int mast = length / 2, half_sail = length / 5;
  p.fill_rect(mast, 0, mast, deck - 1, kWood);
  p.fill_rect(mast - half_sail, 1, mast + half_sail, look.sail, kSail);
  p.fill_rect(mast - half_sail, look.sail / 2, mast + half_sail, look.sail / 2 + 1, kStripe);
  for (int r = 0; r < hull_rows; ++r) p.fill_rect(2 + r, deck + r, length - 3 - r / 2, deck + r, r == 0 ? kGilt : kWood);
  p.fill_rect(0, deck + hull_rows - 1, 2 + hull_rows, deck + hull_rows - 1, kRam);
  p.set(length - 2, deck - 1, kWood);
  p.set(length - 1, deck - 2, kWood);
  p.set(length - 2, deck - 3, kWood);
  const int below = deck + hull_rows;
  for (int b = 0; b < look.banks; ++b)
    for (int x = 7 + 2 * b; x < length - 6; x += 4)
      for (int d = 0; d < 3; ++d) p.set(x - d, below - 1 + d, kGilt);
  for (int x = 1; x < length - 1; x += 3) p.set(x, below + 3, kWater);
  return p;
}

Picture mood_face(int mood) {
  Picture p(24, 24, 5);
  p.transparent = 5;
  const uint8_t skin[4] = {4, 12, 14, 10};  // red, orange, yellow, green
  p.fill_circle(11, 11, 11, 0);
  p.fill_circle(11, 11, 10, skin[mood]);
  p.fill_rect(7, 7, 8, 9, 0);
  p.fill_rect(14, 7, 15, 9, 0);
  // The mouth bends from a frown to a smile.
  for (int x = 6; x <= 16; ++x) {
    const int d = (x - 11) * (x - 11);
    const int bend = (mood - 1) * (25 - d) / 25 - (mood == 0 ? 1 : 0);
    p.set(x, 16 + bend, 0);
    p.set(x, 17 + bend, 0);
  }
  if (mood == 0) {
    p.fill_rect(6, 5, 9, 5, 0);  // frowning brows
    p.fill_rect(13, 5, 16, 5, 0);
  }
  return p;
}

}  // namespace

void write_demo_province_panels(ImageBuilder& image) {
  // Every message box stands over rows 81..117 and reaches further by half
  // a line for each line it has; its right side lies between columns 197
  // and 212. So the panel keeps only the mood title and the status line in
  // those rows, each with its values after that column, and the next two
  // lines of the block stay empty (a two-line message's box ends on row 122,
  // the fleet purchase box on row 131); the face stands there on the right.
  // The rank line's two lines start on row 156, so the block ends with its
  // people line on row 139, clear of them, and the difficulty line stands
  // under the gold. The status, income, people and troops slots and the rank
  // slot hold these words to their last byte before the next datum:
  //   106  Status: Subdued  Income: 255      (the last turn's tax income)
  //   139  People: 65535  Troops: Elite
  //   156  Rank: Father of the Country       (the longest title, alone)
  //   167  Your gold: 65535                  (the player's, not the province's)
  image.text(kRankLineText, "Rank: ");
  image.text(kTreasuryLineText, "\nYour gold: ");
  image.text(kMoodTitleText, "The people are ");
  image.text(kStatusLineText, "Status: ");
  image.text(kTaxLineText, "  Income: ");
  image.text(kPopulationLineText, "\n\n\nPeople: ");
  image.text(kTrainingLineText, "  Troops: ");
  image.text(kDifficultyLineText, " game");
  image.text(kShipCountText, "");  // "Heavy 12": the label keeps inside the panel

  // The menu stands in the province menu's box. Each type's label is level
  // with its ship, which the panel draws right of the labels; "Done" is under
  // the labels, clear of the fleet's name the panel puts under the ships.
  MenuSpec fleet;
  fleet.box = kPanelMenuBox;
  fleet.text_colour = 0;
  fleet.title = "BUY SHIPS";
  for (int k = 0; k < 3; ++k) {
    const auto top = static_cast<int16_t>(kShips[k].label_y - kPanelMenuBox.y0);
    fleet.items.push_back({ship_label(kDemoShipNames[k]), static_cast<uint8_t>(kDemoShipNames[k][0]), false,
                           Rect{kLabelColumn, top, 138, static_cast<int16_t>(top + 10)}});
  }
  fleet.items.push_back({"Done", 'D', false, Rect{kLabelColumn, 93, 60, 103}});
  write_menu(image, kFleetMenu, fleet);
}

void add_ship_pictures(SpriteBankBuilder& init) {
  for (int k = 0; k < 3; ++k) {
    Picture ship = ship_picture(kShips[k]);
    ship.hot_x = static_cast<int16_t>(kShipPicturePoints[k].x - kShips[k].left);
    ship.hot_y = static_cast<int16_t>(kShipPicturePoints[k].y - kShips[k].top);
    init.add_frame(ship);
  }
}

void add_mood_faces(SpriteBankBuilder& init2) {
  for (int mood = 0; mood < 4; ++mood) {
    Picture face = mood_face(mood);
    face.hot_x = static_cast<int16_t>(kMoodFaceX - kFaceLeft);
    face.hot_y = static_cast<int16_t>(kMoodFaceY - kFaceTop);
    init2.add_frame(face);
  }
}

}  // namespace gamedata
