#include "gamedata/demo/province_panels.h"

#include "gamedata/menu_builder.h"
#include "gamedata/picture_builder.h"
#include "world/status_panels.h"
#include "world/campaign_state.h"

namespace gamedata {

namespace {

// A ship type's label: its word, a space, and room for the count and its text
// that the screen writes after the space.
std::string ship_label(const char* word) { return std::string(word) + " " + std::string(kShipLabelTailLimit, ' '); }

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
  image.text(kRankLineText, "Rank: ");
  image.text(kTreasuryLineText, "\nGold: ");
  image.text(kMoodTitleText, "The people are ");
  image.text(kStatusLineText, "Status: ");
  image.text(kTaxLineText, "\nIncome: ");
  image.text(kPopulationLineText, "\nPeople: ");
  image.text(kTrainingLineText, "\nTroops: ");
  image.text(kDifficultyLineText, " game");
  image.text(kShipCountText, "");  // "Heavy 12": the label keeps inside the panel

  MenuSpec fleet;
  // The picture panel of the menu stands left of the status panels; the ship
  // pictures are drawn at fixed points on its left, the labels beside them,
  // and the fleet's name at a fixed point under them, so "Done" keeps right.
  fleet.box = {36, 79, 186, 192};
  fleet.text_colour = 0;
  fleet.title = "BUY SHIPS";
  const char* words[3] = {"Light", "Medium", "Heavy"};  // as the fleet rows' columns
  const int rows[3] = {96, 121, 150};
  for (int k = 0; k < 3; ++k)
    fleet.items.push_back({ship_label(words[k]), static_cast<uint8_t>("BTQ"[k]), false,
                           Rect{62, static_cast<int16_t>(rows[k] - 79 + 2), 146, static_cast<int16_t>(rows[k] - 79 + 12)}});
  fleet.items.push_back({"Done", 'D', false, Rect{112, 94, 142, 102}});
  write_menu(image, kFleetMenu, fleet);
}

void add_mood_faces(SpriteBankBuilder& init2) {
  for (int mood = 0; mood < 4; ++mood) init2.add_frame(mood_face(mood));
}

}  // namespace gamedata
