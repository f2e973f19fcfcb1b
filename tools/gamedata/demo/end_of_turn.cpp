/*
 * Writes the demo's end-of-turn rule data into the game image: the prestige thresholds of the
 * ranks, the rank titles, the score increment, the starting state and texts of the two unrest
 * events, the random event records, and the pieces of the storm, plague and revolt messages. Every
 * value goes through ImageBuilder at offsets named by the campaign headers. Texts written with
 * image.text are set in place at their offset. Texts written with text_pointer are allocated
 * elsewhere, and only their 16-bit address is stored at the slot. The rank titles are skipped when
 * their slot is already written, so whatever wrote them first is kept.
 */
#include "gamedata/demo/end_of_turn.h"

#include <string_view>

#include "world/campaign_state.h"
#include "campaign/end_of_turn_offsets.h"

namespace gamedata {

// Prestige grows by about one a turn while the people are content, and by one
// for every province that rises a grade: from the start's prestige of 100
// (Quaestor) the top rank is a long campaign away.
const int16_t kDemoRankThresholds[8] = {60, 80, 100, 115, 130, 145, 160, 180};

namespace {

// One random event as the image stores it: its kind (kOnce or kAgain), a signed prestige change
// that is stored as a single byte, a treasury code, and the text its slot points to.
struct DemoEvent {
  uint8_t kind;
  int8_t prestige_delta;
  uint8_t treasury_code;
  std::string_view text;
};

constexpr uint8_t kOnce = 0;
constexpr uint8_t kAgain = 1;
// Stores a loss as the byte of its negative: kLose(80) is 256 - 80 = 176, and kLose(50) is 206.
constexpr uint8_t kLose(int amount) { return static_cast<uint8_t>(-amount); }

// Events 0, 1 and 3 take their messages from their own texts; 2 names a title.
const DemoEvent kEvents[kRandomEventCount] = {
    {kAgain, 0, 0, "Storm"},
    {kAgain, 0, 0, "Squall"},
    {kAgain, 2, 0, "The people of Rome already\nhail you as "},
    {kAgain, -1, 0, "Plague"},
    {kOnce, 0, 100, "Silver is found in the hills of Hispania.\nThe treasury gains 100 gold."},
    {kAgain, 1, 20, "Merchants from the east bring gifts\nto the Senate."},
    {kAgain, -2, 127, "Corrupt tax collectors have made off\nwith this year's taxes!"},
    {kAgain, 0, 128, "A great fire sweeps through Rome.\nHalf of this year's taxes rebuild the city."},
    {kOnce, 10, 0, "The Senate votes you a triumph\nfor your service to the Republic."},
    {kAgain, -3, kLose(80), "The harvest has failed.\nGrain is bought abroad at great cost."},
    {kOnce, 5, 0, "The augurs read great things for you\nin the flight of the birds."},
    {kAgain, -2, kLose(50), "Pirates raid the coast and carry off\na shipment of silver."},
    {kOnce, 5, 120, "A client king sends tribute\nand his good wishes."},
    {kAgain, -5, 0, "A scandal in the Senate: your friends\nare accused of bribery."},
    {kAgain, 3, 0, "A temple is dedicated in your honour."},
    {kOnce, -10, 0, "The Sibylline books foretell disaster,\nand the people lose heart."},
    {kAgain, 0, 50, "An old senator leaves his fortune\nto the Republic."},
    {kOnce, 8, 0, "Veterans of your legions found a colony\nthat bears your name."},
    {kAgain, -4, 128, "Riots in the Forum! Half of this year's\ntaxes buy the mob's peace."},
};

// Titles of the ranks 0..8, and one beyond for the rank-title event at rank 8.
const std::string_view kTitles[] = {"Citizen", "Tribune", "Quaestor", "Aedile",   "Praetor",
                                    "Consul",  "Proconsul", "Censor", "Dictator", "Father of the Country"};

// Allocates the text in the image and writes its address at `slot`, so the slot holds a pointer
// rather than the characters.
void text_pointer(ImageBuilder& image, uint16_t slot, std::string_view text) {
  image.u16(slot, image.alloc_text(text));
}

}  // namespace

void write_demo_rules(ImageBuilder& image) {
  // Each threshold is an i16 two bytes after the previous one: threshold 7 (180) goes to
  // kRankThresholds + 14.
  for (int k = 0; k < 8; ++k) image.i16(static_cast<uint16_t>(kRankThresholds + 2 * k), kDemoRankThresholds[k]);
  // kTitles has ten entries, so this writes pointers at kRankTitles + 0 through kRankTitles + 18.
  // The check keeps any titles that are already in the image.
  if (!image.is_written(kRankTitles))
    for (size_t k = 0; k < std::size(kTitles); ++k)
      text_pointer(image, static_cast<uint16_t>(kRankTitles + 2 * k), kTitles[k]);
  image.u8(kScoreIncrement, 10);

  // The unrest events start quiet; their chances grow every turn from turn 5.
  image.u8(kRomeUnrestChance, 0);
  image.u8(kProvinceUnrestChance, 0);
  image.u8(kProvinceUnrestTarget, 0);
  image.i16(kRomeUnrestActive, 0);
  image.i16(kProvinceUnrestActive, 0);
  image.text(kRomeUnrestText, "The mob of Rome riots in the streets.\nHold games to calm them!");
  image.text(kProvinceUnrestText1, "Unrest grips ");
  image.text(kProvinceUnrestText2, ".\nSend relief before the province rises!");

  // Each event's record sits at RandomEvent(i).offset(). The negative prestige changes are cast to
  // bytes, so -3 is stored as 253. Each event's done flag is cleared, so no event counts as
  // already done at the start.
  for (int i = 0; i < kRandomEventCount; ++i) {
    const DemoEvent& e = kEvents[i];
    const uint16_t at = RandomEvent(i).offset();
    image.u8(static_cast<uint16_t>(at + RandomEvent::kind_at), e.kind);
    image.u8(static_cast<uint16_t>(at + RandomEvent::prestige_delta_at), static_cast<uint8_t>(e.prestige_delta));
    image.u8(static_cast<uint16_t>(at + RandomEvent::treasury_code_at), e.treasury_code);
    image.i16(static_cast<uint16_t>(kEventDone + 2 * i), 0);
    text_pointer(image, static_cast<uint16_t>(kEventTexts + 2 * i), e.text);
  }
  // The message is built in pieces: a count or a name is set between the first text and the
  // second.
  text_pointer(image, kStormText1, "A storm at sea: ");
  text_pointer(image, kStormText2, " of your ships are lost.");
  text_pointer(image, kPlagueText1, "Plague breaks out among\nyour legions in ");
  text_pointer(image, kPlagueText2, ".");
  image.text(kRankTitleEventEnd, "!");

  // Three pieces per revolt message, with the province's name and the legion's name set between
  // them.
  text_pointer(image, kRevoltBattleText1, "The people of ");
  text_pointer(image, kRevoltBattleText2, " rise in revolt!\nLegio ");
  text_pointer(image, kRevoltBattleText3, " marches to restore order.");
  text_pointer(image, kProvinceLostText1, "The rebels hold ");
  text_pointer(image, kProvinceLostText2, ".\nThe province is lost to Rome.");
  text_pointer(image, kRevoltCrushedText1, "The revolt in ");
  text_pointer(image, kRevoltCrushedText2, " has been crushed.");
}

}  // namespace gamedata
