#include "gamedata/demo/talks.h"

#include <array>
#include <cctype>

#include "engine/menus.h"
#include "gamedata/demo/talks_pictures.h"
#include "gamedata/demo/world_layout.h"
#include "gamedata/menu_builder.h"
#include "gamedata/phrase_builder.h"
#include "provinces/talks_tables.h"
#include "world/campaign_state.h"

namespace gamedata {

namespace {

constexpr int kReplyCodes = 61;  // codes 0..60 have a spoken sentence
// Columns of a row half; province 2 adds stay, embrace, depart and farewell.
constexpr uint8_t kDemoRowWidth = 4;  // peace, praise, threaten, friendship
constexpr uint8_t kRomanceRowWidth = 8;
uint8_t demo_row_width(int p) { return p == kRomanceProvince ? kRomanceRowWidth : kDemoRowWidth; }

// The peoples the scouts name, one per province.
constexpr std::array<const char*, kWorldProvinces> kPeoples = {
    "The Romans",     "The Britons",     "The Belgae",      "The Germans",       "The Gauls",
    "The Raetians",   "The Norici",      "The Sarmatians",  "The Scythians",     "The Lusitani",
    "The Iberians",   "The slingers",    "The Insubres",    "The Etruscans",     "The Pannonians",
    "The Macedonians", "The Thracians",  "The Corsi",       "The Sardi",         "The Sicels",
    "The Achaeans",   "The Greeks of Asia", "The Moors",    "The Numidians",     "The Carthaginians",
    "The Cyreneans",  "The Egyptians"};

struct Reply {
  uint8_t code, kind, column;
  const char* label;
  char hotkey;
  const char* spoken;
};
constexpr uint8_t kNoColumn = 0;
const Reply kReplies[] = {
    {kDemoLeave, kReplyLeave, kNoColumn, "Leave", 'L', "We will go our way. Farewell."},
    {kDemoWar, kReplyWar, kNoColumn, "War", 'W', "Then let it be war!"},
    {kDemoPeace, 2, 0, "Peace", 'P', "Rome comes in peace."},
    {kDemoPraise, 3, 1, "Praise", 'R', "Your people are brave and your land is fair."},
    {kDemoThreaten, 4, 2, "Threaten", 'T', "Bow to Rome, or be crushed."},
    {kDemoFriendship, 5, 3, "Friendship", 'F', "Rome would call you a friend."},
    {kDemoStay, 6, 4, "Stay", 'S', "Then I will stay a while."},
    {kDemoFarewell, 7, 7, "Farewell", 'A', "The legion needs me. Farewell."},
    {kDemoEmbrace, 8, 5, "Embrace", 'E', "Come closer."},
    {kDemoDepart, 9, 6, "Depart", 'D', "Rome calls me home. I must go."},
    {kDemoGifts, 14, kNoColumn, "Gifts", 'G', "Accept these gifts of gold and silver."},
    {kDemoTreaty, 15, kNoColumn, "Treaty", 'Y', "Sign a treaty of friendship with Rome."},
};

using Options = std::array<uint8_t, 3>;
constexpr Options kOnlyLeave = {kDemoLeave, kNoThirdReply, kNoThirdReply};

// Options of states 0..10 for every province; province 2 has more. A leader
// who listens hears praise or gifts, an angry one peace or war, a warm one
// friendship or a treaty.
std::vector<Options> state_options(int p) {
  constexpr Options kListening = {kDemoPraise, kDemoGifts, kDemoLeave};
  constexpr Options kAngry = {kDemoPeace, kDemoWar, kDemoLeave};
  constexpr Options kWarm = {kDemoFriendship, kDemoTreaty, kDemoLeave};
  std::vector<Options> s = {
      {kDemoPeace, kDemoThreaten, kDemoLeave},    // 0 plain opening
      {kDemoFriendship, kDemoPeace, kDemoLeave},  // 1 friendly opening
      kOnlyLeave,                                 // 2 alliance accepted
      kAngry,                                     // 3 offer refused
      kListening,                                 // 4 peace heard
      kAngry,                                     // 5 threat resented
      kWarm,                                      // 6 praise welcomed
      kAngry,                                     // 7 peace scorned
      kListening,                                 // 8 praise doubted
      kListening,                                 // 9 friendship doubted
      kWarm,                                      // 10 friendship welcomed
  };
  if (p != kRomanceProvince) return s;
  s.resize(kRomanceTalk, kOnlyLeave);
  s.push_back({kDemoStay, kDemoFarewell, kDemoLeave});   // 15 after the alliance
  s.push_back({kDemoEmbrace, kDemoDepart, kDemoLeave});  // 16 courting
  return s;
}

// Transition rows, mood 0..2: the strong army's columns, then the weak one's.
// Each column leads to a state whose phrase answers that column's reply.
std::vector<uint8_t> transitions(int p) {
  constexpr uint8_t kPeace = kDemoPeaceHeard, kScorned = kDemoPeaceScorned, kPraised = kDemoPraiseWelcomed,
                    kDoubted = kDemoPraiseDoubted, kThreat = kDemoThreatResented,
                    kFriend = kDemoFriendshipWelcomed, kNoFriend = kDemoFriendshipDoubted,
                    kAllied = kAllianceAccepted;
  const uint8_t rows[3][2][kDemoRowWidth] = {
      {{kPeace, kPraised, kThreat, kFriend}, {kScorned, kDoubted, kThreat, kNoFriend}},
      {{kPeace, kPraised, kThreat, kAllied}, {kPeace, kDoubted, kThreat, kFriend}},
      {{kPeace, kPraised, kAllied, kAllied}, {kPeace, kPraised, kThreat, kAllied}},
  };
  std::vector<uint8_t> out;
  for (int mood = 0; mood < 3; ++mood)
    for (int weak = 0; weak < 2; ++weak) {
      out.insert(out.end(), rows[mood][weak], rows[mood][weak] + kDemoRowWidth);
      if (p == kRomanceProvince)  // stay, embrace, depart, farewell
        out.insert(out.end(), {kDemoCourting, kEmbraceEnding, static_cast<uint8_t>(kFirstRomanceEnding + mood),
                               kQuietEnding});
    }
  return out;
}

std::string lower_first(std::string s) {
  if (!s.empty()) s[0] = static_cast<char>(std::tolower(static_cast<unsigned char>(s[0])));
  return s;
}

void write_reply_tables(ImageBuilder& image) {
  std::array<uint8_t, kReplyCodes + 1> kinds{}, columns{};
  std::array<uint16_t, kReplyCodes> spoken{};
  const uint16_t nothing = image.alloc_text("");
  spoken.fill(nothing);
  for (const Reply& r : kReplies) {
    kinds[r.code] = r.kind;
    columns[r.code] = r.column;
    spoken[r.code] = image.alloc_text(r.spoken);
    image.u16(static_cast<uint16_t>(kReplyLabels + 2 * r.kind), image.alloc_text(r.label));
    image.u8(static_cast<uint16_t>(kReplyHotkeys + r.kind), static_cast<uint8_t>(r.hotkey));
  }
  image.bytes(kReplyKind, kinds.data(), kinds.size());
  image.bytes(kReplyColumn, columns.data(), columns.size());
  for (int o = 0; o < kReplyCodes; ++o) image.u16(static_cast<uint16_t>(kReplySpoken + 2 * o), spoken[o]);
}

// The reply menu: three items stacked in the box at the lower left; labels
// and hotkeys are written before every use.
void write_reply_menu(ImageBuilder& image) {
  MenuSpec menu;
  menu.box = {14, 155, 99, 193};
  menu.text_colour = 0;
  menu.items = stacked_items({"", "", ""}, "", 4, 2, 78, 11, 12);
  write_menu(image, kReplyMenu, menu, kReplyMenuItems);
}

void write_province_tables(ImageBuilder& image) {
  for (int p = 0; p < kWorldProvinces; ++p) {
    const auto at = [p](uint16_t table) { return static_cast<uint16_t>(table + p); };
    image.u8(at(kTalkRankNeeded), static_cast<uint8_t>(1 + p % 4));
    image.u8(at(kTalkPopularityNeeded), static_cast<uint8_t>(40 + 10 * (p % 3)));
    image.u8(at(kOfferLimit), static_cast<uint8_t>(p % 3));
    image.u8(at(kRowWidth), demo_row_width(p));
    std::vector<uint8_t> codes;
    for (const Options& o : state_options(p)) codes.insert(codes.end(), o.begin(), o.end());
    const uint16_t options = image.alloc(codes.size());
    image.bytes(options, codes.data(), codes.size());
    image.u16(static_cast<uint16_t>(kOptionsTable + 2 * p), options);
    const std::vector<uint8_t> rows = transitions(p);
    const uint16_t table = image.alloc(rows.size());
    image.bytes(table, rows.data(), rows.size());
    image.u16(static_cast<uint16_t>(kTransitionTable + 2 * p), table);
    // Mountains in the north, green hills in the middle, dunes in the south,
    // the sea's horizon on the islands.
    const bool island = p == 11 || p == 17 || p == 18 || p == 19;
    const uint8_t background = island ? 3 : p >= 22 ? 2 : (p <= 8 ? 0 : 1);
    image.u8(at(kSceneBackground), background);
    image.u8(at(kSkyChance), static_cast<uint8_t>(p % 4 == 0 ? 40 : 10));
    image.u16(static_cast<uint16_t>(kFoeNames + 2 * p), image.alloc_text(kPeoples[static_cast<size_t>(p)]));
  }
}

void word_table(ImageBuilder& image, uint16_t off, std::initializer_list<const char*> words) {
  int i = 0;
  for (const char* w : words) image.u16(static_cast<uint16_t>(off + 2 * i++), image.alloc_text(w));
}

void write_scout_texts(ImageBuilder& image) {
  image.text(kScoutOpening, "Scouts say ");
  image.text(kScoutBeforeTreasure, " is ");
  image.text(kScoutBeforeStrength, ", its army is ");
  image.text(kScoutBeforeTraining, " and its men are ");
  image.text(kScoutFoeAfterName, " will fight for ");
  image.text(kScoutClosing, " to the last man.");
  word_table(image, kScoutTreasureWords, {"poor", "of modest means", "rich", "very rich"});
  word_table(image, kScoutStrengthWords, {"small", "fair", "large", "huge"});
  word_table(image, kScoutTrainingWords, {"raw.", "fairly drilled.", "well drilled.", "veterans."});
}

void write_scene_texts(ImageBuilder& image) {
  // One line that reads wherever it stands: between the parts of the report
  // and after the talks' events, in the naval battle's summary for flagships
  // that parted (its line break puts the outcome on the next line), and in
  // the box after the race's horse is bought. It has room up to DS:0x3E2E.
  image.text(kNoticeText, "The gods are watching.\n");
  image.u16(kRevoltBeforeName, image.alloc_text(" marches on the rebels of "));
  image.u16(kRevoltAfterName, image.alloc_text(".\nThey will not talk: they fight!"));
  image.text(kRomanceFarewellText, "The queen watches from the gate until the eagles are out of sight.");
  image.text(kRomanceFirstText, "Music plays in the hall of the queen of the Belgae.");
  image.text(kRomanceSecondText, "The feast lasts far into the night.");
  // The embrace: the general walks towards the queen, pausing now and then.
  std::array<uint8_t, kRomanceStepCount> steps{};
  for (int k = 0; k < kRomanceStepCount; ++k) steps[static_cast<size_t>(k)] = k % 7 == 6 ? 0 : static_cast<uint8_t>(228 + k);
  image.bytes(kRomanceSteps, steps.data(), steps.size());
}

}  // namespace

std::vector<std::string> demo_phrases(int p) {
  const std::string people = lower_first(kPeoples[static_cast<size_t>(p)]);
  // Each answer speaks to the reply that leads to it (the transition rows):
  // the alliance and the refusal to any offer, gifts or a treaty alike, so
  // they name none; the others to one reply each.
  std::vector<std::string> e = {
      "Roman, you stand on our soil uninvited. Speak, and be quick.~Why do the eagles of Rome come to our land?~"
      "Our spears are sharp, Roman. What do you want here?",
      "Welcome, friend of Rome. Your fame has come before you.~The people speak well of Rome. Sit, and be welcome.",
      "So be it. From this day " + people + " stand with Rome.~Let it be written: " + people + " are allies of Rome.",
      "No, Roman. Rome's offer does not move us.~We have heard your offer. Our answer is no.",
      "Peace is a fine word, Roman. Words cost nothing.~We are listening. What does your peace offer us?",
      "Threats? Then let the gods judge between us!~You threaten us on our own soil? Our patience is short.",
      "You honour us, Roman. My counsellors favour an agreement with Rome.~"
      "Rome speaks kindly of us. Perhaps we can agree.",
      "Peace? With so few men at your back, you come to beg for it.~"
      "A small army that speaks of peace is asking for mercy.",
      "Sweet words, Roman, and they cost you nothing. What does Rome offer?~"
      "Flattery fills no granary. Show us what Rome gives.",
      "Friends? Rome has no friends, only subjects.~A friend of Rome, you say? Prove it first.",
      "Friendship with Rome would serve us well. Let us speak of terms.~"
      "My counsellors like the sound of Rome's friendship.",
  };
  if (p != kRomanceProvince) return e;
  e.resize(kRomanceTalk);
  e.push_back("Now that we are allies, will you stay a while? My hall is warm.~Stay, Roman. The feast has only begun.");
  e.push_back("Then stay, and sit by me. You have a way with words, general.~"
              "I am glad you stay. My cheeks are red; it is the fire, surely.");
  e.push_back("Then go, and may your gods keep you. I shall remember you.");
  e.push_back("Go back to Rome, then. What we agreed stands.");
  e.push_back("Farewell. Perhaps the gods will bring you back to me.");
  e.push_back("");
  e.push_back("Come here, you fool of a Roman.");
  return e;
}

void write_demo_talks(ImageBuilder& image) {
  write_reply_tables(image);
  write_reply_menu(image);
  write_province_tables(image);
  write_scout_texts(image);
  write_scene_texts(image);
}

void add_talks_members(ArchiveBuilder& mnego) {
  add_talks_pictures(mnego);
  std::vector<std::string> scout;
  for (int p = 0; p < kWorldProvinces; ++p) {
    const std::string name = kWorldPositionsLayout[static_cast<size_t>(p)].name;
    scout.push_back("Our scouts are back from " + name + ". They crossed the land by night and counted the camps.");
    if (p == 0) continue;
    mnego.add_packed(std::string("text") + static_cast<char>(0x40 + p) + ".lzw", phrase_table(demo_phrases(p)));
  }
  mnego.add_packed("scout.lzw", phrase_table(scout));
}

}  // namespace gamedata
