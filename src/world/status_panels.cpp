/*
 * Builds the panels' lines with MessageText, each capped at its byte limit, from texts and word
 * tables in the image, and draws them into draw_target. The rank line and the province panel only
 * draw their lines. draw_count_menu first rewrites the fleet menu's labels in the image with the
 * ship counts, so that draw_menu shows the new counts. It then adds the ship pictures and the
 * fleet's name.
 */
#include "world/status_panels.h"

#include <string>

#include "engine/boxes.h"
#include "engine/ds_image.h"
#include "engine/input.h"
#include "engine/menus.h"
#include "engine/message_text.h"
#include "engine/sprites.h"
#include "engine/text.h"
#include "world/campaign_state.h"
#include "world/report_rows.h"

namespace {

constexpr int kActivityCount = 4;
constexpr int kMixedDifficulty = 4;

// Each table entry takes two bytes, so index 3 is read through table + 6.
std::string_view word(uint16_t table, int index) { return ds_string_at(static_cast<uint16_t>(table + 2 * index)); }


// Gives the shared level when all four activities hold the same difficulty byte, and otherwise 4,
// the mixed name: levels 2, 2, 2, 2 give 2, while 2, 2, 1, 2 give 4.
int difficulty_name_index() {
  const uint8_t first = ds_u8(kDifficultyLevels);
  for (int k = 1; k < kActivityCount; ++k)
    if (ds_u8(static_cast<uint16_t>(kDifficultyLevels + k)) != first) return kMixedDifficulty;
  return first;
}

// Overwrites the bytes after the label's first space with the count and its
// text, cut to 11 bytes, then a NUL; a label without a space stays.
void write_ship_count(MenuItem item, uint16_t ships) {
  const uint16_t label = item.label();
  const std::string_view text = ds_text(label);
  const size_t space = text.find(' ');
  if (space == std::string_view::npos) return;
  MessageText tail(kShipLabelTailLimit);
  tail.add_decimal(ships).add(ds_text(kShipCountText));
  // With the first space at index 6, the count starts at label + 7. The tail takes at most 11
  // bytes, then the NUL.
  const uint16_t at = static_cast<uint16_t>(label + space + 1);
  const std::string& bytes = tail.str();
  for (size_t i = 0; i < bytes.size(); ++i)
    ds_set_u8(static_cast<uint16_t>(at + i), static_cast<uint8_t>(bytes[i]));
  ds_set_u8(static_cast<uint16_t>(at + bytes.size()), 0);
}

}  // namespace

std::string rank_and_treasury_line() {
  MessageText line(kRankLineLimit);
  line.add(ds_text(kRankLineText)).add(word(kRankTitles, rank())).add(ds_text(kTreasuryLineText));
  return line.add_decimal(treasury()).str();
}

std::string mood_title(int p) {
  MessageText title(kProvinceLineLimit);
  return title.add(ds_text(kMoodTitleText)).add(word(kMoodWords, province_mood(p))).str();
}

std::string province_block(int p) {
  const Province province(p);
  MessageText block(kProvinceLineLimit);
  block.add(ds_text(kStatusLineText)).add(word(kStatusWords, province.status()));
  block.add(ds_text(kTaxLineText)).add_decimal(province.tax_income());
  block.add(ds_text(kPopulationLineText)).add_decimal(static_cast<uint16_t>(province.population()));
  block.add(ds_text(kTrainingLineText)).add(word(kRatingWords, training_rating(province.troop_training())));
  return block.str();
}

std::string difficulty_line() {
  MessageText line(kProvinceLineLimit);
  return line.add(word(kDifficultyNames, difficulty_name_index())).add(ds_text(kDifficultyLineText)).str();
}

void draw_rank_and_treasury() {
  draw_picture_panel(kStatusPanelX, kStatusPanelY);
  text_colour = 0;
  draw_text(rank_and_treasury_line(), 171, 156);
}

void draw_province_panel(int p) {
  text_colour = 0;
  draw_text_middle(mood_title(p), 239, 86);
  draw_text(province_block(p), 171, 106);
  draw_bank_frame(init2_sprites, province_mood(p), kMoodFaceX, kMoodFaceY);
  draw_text_middle(difficulty_line(), 239, 180);
}

void draw_count_menu(int a) {
  while (!quit_requested && mouse_buttons != 0) present_with_cursor();
  const MenuDescriptor menu(kFleetMenu);
  // Any a that is not a player fleet shows fleet 0's counts and, below them, fleet 0's name.
  const Fleet fleet(is_player_fleet(a) ? a : 0);
  for (int k = 0; k < 3; ++k) write_ship_count(menu.item(k), fleet.ships(k));
  draw_menu(kFleetMenu, 1);
  for (const ShipPicturePoint& at : kShipPicturePoints) draw_bank_frame(init_sprites, at.frame, at.x, at.y);
  text_colour = 0;
  draw_text_middle(word(kFleetNames, is_player_fleet(a) ? a : 0), 109, 183);
}
