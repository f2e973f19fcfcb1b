/*
 * Writes the demo's fleet purchase and tax data into the image. This covers the fleet limit for
 * each rank, the three ship-type records with their prices, the quantity box with its Buy and Back
 * buttons and two arrow spots, the purchase messages, and the two tax-rate menus. It also draws
 * the up and down arrow buttons that add_purchase_buttons appends to a sprite bank.
 */
#include "gamedata/demo/fleets_and_taxes.h"

#include <string>
#include <vector>

#include "engine/menus.h"
#include "gamedata/demo/province_screen.h"
#include "gamedata/menu_builder.h"
#include "gamedata/picture_builder.h"
#include "provinces/fleets_and_taxes.h"
#include "world/campaign_state.h"

namespace gamedata {

namespace {

// A 9 x 9 grey button with a black frame and a white triangle of four rows, 1, 3, 5 and 7 pixels
// wide. Up puts the one-pixel row at y 2 and the widest at y 5; down puts the one-pixel row at y 6
// and the widest at y 3.
Picture arrow_button(bool up) {
  Picture p(9, 9, 7);
  p.transparent = 5;
  p.frame_rect(0, 0, 8, 8, 0);
  for (int row = 0; row < 4; ++row) {
    const int y = up ? 2 + row : 6 - row;
    p.fill_rect(4 - row, y, 4 + row, y, 15);
  }
  return p;
}

// Named by their effect at the end of turn: from "High" up, unrest grows.
MenuSpec rate_menu(const char* title) {
  // Each label takes the digit at its position as its hotkey, "0" to "4".
  MenuSpec menu = panel_menu({"No tax", "Fair", "High", "Heavy", "Harsh"}, "01234", 16);
  menu.title = title;
  return menu;
}

}  // namespace

void write_demo_fleets_and_taxes(ImageBuilder& image) {
  // Player fleets allowed at ranks 0..8: from the start (rank 2) a third
  // fleet may be built beside the two the campaign begins with.
  const uint8_t limits[9] = {1, 2, 3, 3, 3, 3, 3, 3, 3};
  for (int r = 0; r < 9; ++r) image.u8(static_cast<uint16_t>(kFleetLimit + r), limits[r]);

  const uint8_t prices[3] = {20, 35, 60};
  for (int s = 0; s < 3; ++s) {
    // Each ship record is kShipTypeSize bytes: the name, zero-padded or cut to kShipTypeSize - 1
    // bytes, followed by the price in the last byte. For example, "Medium" is padded with zeros
    // and then followed by 35.
    const auto at = static_cast<uint16_t>(kShipTypeRecords + kShipTypeSize * s);
    std::string name(kDemoShipNames[s]);
    name.resize(kShipTypeSize - 1, '\0');
    image.bytes(at, Bytes(name.begin(), name.end()));
    image.u8(static_cast<uint16_t>(at + kShipTypeSize - 1), prices[s]);
  }
  image.text(kShipPriceText, "Cost");
  image.text(kShipTreasuryText, "Gold left:");

  MenuSpec quantity;
  quantity.box = {84, 75, 234, 131};
  // The last two items have no label, only the hotkeys '+' and '-' and the small areas where the
  // arrow buttons sit.
  quantity.items = {{"Buy", 'B', false, Rect{40, 24, 80, 34}},
                    {"Back", 'K', false, Rect{100, 24, 140, 34}},
                    {"", '+', false, Rect{2, 2, 11, 10}},
                    {"", '-', false, Rect{2, 12, 11, 20}}};
  write_menu(image, kQuantityMenu, quantity);

  image.text(kNoPortText, "No harbour\nhere.");
  image.text(kNoFleetsAtRankText, "Your rank\nallows no\nfleet yet.");
  image.text(kFleetLimitText, "Your rank\nallows no more\nfleets.");
  image.text(kEnemyFleetAtPortText, "An enemy fleet\nholds the\nharbour.");
  image.text(kNoFleetSlotText, "All three\nfleets are\nat sea.");

  write_menu(image, kTaxRateMenu, rate_menu("TAX RATE"));
  write_menu(image, kEmpireTaxMenu, rate_menu("TAX OF THE EMPIRE"));
}

void add_purchase_buttons(SpriteBankBuilder& init) {
  init.add_frame(arrow_button(true));
  init.add_frame(arrow_button(false));
}

}  // namespace gamedata
