// The demo's talks as the game reads them: the dialogue tables walked by the
// talks' rules (every province can be won by talks and can be fought, the
// popularity and the army's strength change what the leader answers, and
// every answer speaks to the reply that led to it), and a text font whose
// lines fit the panel's pitch.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cctype>
#include <cstring>
#include <map>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "gamedata/demo/campaign_start.h"
#include "engine/archive.h"
#include "engine/fonts.h"
#include "gamedata/demo_directory.h"
#include "provinces/scene_header.h"
#include "provinces/talks_panel.h"
#include "provinces/talks_tables.h"
#include "support/demo_world_fixture.h"
#include "world/campaign_state.h"

namespace {

enum class End { kLeft, kWar, kAllied, kRomanceEnding };

constexpr int kMoods = 3;

uint8_t row_width(int p) { return ds_u8(static_cast<uint16_t>(kRowWidth + p)); }
uint16_t row_of(int p, int mood) {
  return static_cast<uint16_t>(ds_u16(static_cast<uint16_t>(kTransitionTable + 2 * p)) + 2 * row_width(p) * mood);
}
std::array<uint8_t, 3> options_of(int p, uint8_t state) {
  const uint16_t at = static_cast<uint16_t>(ds_u16(static_cast<uint16_t>(kOptionsTable + 2 * p)) + 3 * state);
  return {ds_u8(at), ds_u8(static_cast<uint16_t>(at + 1)), ds_u8(static_cast<uint16_t>(at + 2))};
}
uint8_t kind_of(uint8_t code) { return ds_u8(static_cast<uint16_t>(kReplyKind + code)); }
uint8_t next_state(uint16_t row, uint8_t bias, uint8_t code) {
  const uint8_t column = ds_u8(static_cast<uint16_t>(kReplyColumn + code));
  return ds_u8(static_cast<uint16_t>(row + ((column + bias) & 0xFF)));
}

// One talk's walk over every reply the menus offer.
struct Walk {
  std::set<End> ends;
  std::set<uint8_t> talk_codes;  // replies of the talk kinds met on the way
  // Each reply with the state whose phrase the leader answers it with.
  std::set<std::pair<uint8_t, uint8_t>> answers;
};

Walk walk(int p, uint16_t row, uint8_t bias, uint8_t opening) {
  Walk w;
  std::set<uint8_t> seen;
  std::vector<uint8_t> todo = {opening};
  const auto allied = [&] {
    w.ends.insert(End::kAllied);
    if (p == kRomanceProvince) todo.push_back(kRomanceTalk);  // the talk goes on
  };
  while (!todo.empty()) {
    const uint8_t s = todo.back();
    todo.pop_back();
    if (!seen.insert(s).second) continue;
    const std::array<uint8_t, 3> codes = options_of(p, s);
    const bool two = codes[0] == kNoThirdReply || codes[1] == kNoThirdReply || codes[2] == kNoThirdReply;
    for (int k = 0; k < (two ? 2 : 3); ++k) {
      const uint8_t o = codes[static_cast<size_t>(k)], kind = kind_of(o);
      if (kind == kReplyLeave) {
        w.ends.insert(End::kLeft);
      } else if (kind == kReplyWar) {
        w.ends.insert(End::kWar);
      } else if (kind >= kFirstOfferReply) {
        const bool accepted = kind - kFirstOfferReply < ds_u8(static_cast<uint16_t>(kOfferLimit + p));
        w.answers.insert({o, accepted ? kAllianceAccepted : kOfferRefused});
        if (accepted) allied();
        else todo.push_back(kOfferRefused);
      } else {
        w.talk_codes.insert(o);
        const uint8_t next = next_state(row, bias, o);
        const bool ending =
            p == kRomanceProvince && next >= kFirstRomanceEnding && next != kNotAnEnding && next < kFirstLaterState;
        // Of the endings only the farewells (17..19) are spoken.
        if (!ending || next < kNotAnEnding) w.answers.insert({o, next});
        if (next == kAllianceAccepted) allied();
        else if (ending) w.ends.insert(End::kRomanceEnding);
        else todo.push_back(next);
      }
    }
  }
  return w;
}

class DemoTalks : public ::testing::Test {
 protected:
  void SetUp() override { std::memcpy(ds_image, gamedata::demo_image().image().data(), kImageSize); }
};

TEST_F(DemoTalks, EveryProvinceCanBeAlliedAndFought) {
  const int start_mood = gamedata::kDemoStartPopularity / 34;  // no province starts in unrest
  for (int p = 1; p < kProvinceCount; ++p) {
    SCOPED_TRACE(p);
    std::set<End> any;
    for (int mood = 0; mood < kMoods; ++mood)
      for (uint8_t bias : {uint8_t{0}, row_width(p)})
        for (uint8_t opening : {kPlainOpening, kFriendlyOpening}) {
          const std::set<End> ends = walk(p, row_of(p, mood), bias, opening).ends;
          any.insert(ends.begin(), ends.end());
        }
    EXPECT_TRUE(any.count(End::kWar));
    // A strong legion of a new game wins every province by talks.
    EXPECT_TRUE(walk(p, row_of(p, start_mood), 0, kPlainOpening).ends.count(End::kAllied));
  }
  EXPECT_TRUE(walk(kRomanceProvince, row_of(kRomanceProvince, 1), 0, kPlainOpening).ends.count(End::kRomanceEnding));
}

// The leader answers by the popularity's row and by the army's half of it:
// some reply of each province leads elsewhere in each mood and each half.
TEST_F(DemoTalks, MoodAndArmyLeadToDifferentAnswers) {
  for (int p = 1; p < kProvinceCount; ++p) {
    SCOPED_TRACE(p);
    const uint8_t r = row_width(p);
    std::set<uint8_t> codes;
    for (int mood = 0; mood < kMoods; ++mood)
      for (uint8_t bias : {uint8_t{0}, r})
        for (uint8_t opening : {kPlainOpening, kFriendlyOpening}) {
          const std::set<uint8_t> met = walk(p, row_of(p, mood), bias, opening).talk_codes;
          codes.insert(met.begin(), met.end());
        }
    const auto differ = [&codes](uint16_t row1, uint8_t bias1, uint16_t row2, uint8_t bias2) {
      for (uint8_t o : codes)
        if (next_state(row1, bias1, o) != next_state(row2, bias2, o)) return true;
      return false;
    };
    for (int mood = 0; mood < kMoods; ++mood) {
      EXPECT_TRUE(differ(row_of(p, mood), 0, row_of(p, mood), r)) << "halves of mood " << mood;
      for (uint8_t bias : {uint8_t{0}, r})
        for (int other = mood + 1; other < kMoods; ++other)
          EXPECT_TRUE(differ(row_of(p, mood), bias, row_of(p, other), bias)) << mood << " and " << other;
    }
  }
}

// The words that mark what a reply speaks of, by the reply's label. An answer
// may speak of what the player said, or of nothing in particular, but never
// of something else: "Rome comes in peace." is not answered "Threats?", and a
// refused treaty not "Keep what you bring.".
const std::map<std::string, std::vector<std::string>> kReplyMarks = {
    {"Peace", {"peace"}},
    {"Praise", {"praise", "flatter", "brave", "sweet words", "honour"}},
    {"Threaten", {"threat", "bow to", "crush"}},
    {"Friendship", {"friend"}},
    {"Gifts", {"gift", "gold", "silver", "trinket", "you bring", "for sale", "bribe"}},
    {"Treaty", {"treaty", "sign"}},
    {"Stay", {"stay"}},
    {"Embrace", {"embrace", "closer"}},
};

std::string lower(std::string_view s) {
  std::string l(s);
  std::transform(l.begin(), l.end(), l.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return l;
}
bool marked(std::string_view text, const std::vector<std::string>& marks) {
  const std::string l = lower(text);
  return std::any_of(marks.begin(), marks.end(), [&l](const std::string& m) { return l.find(m) != std::string::npos; });
}
std::string label_of(uint8_t code) {
  return std::string(ds_string_at(static_cast<uint16_t>(kReplyLabels + 2 * kind_of(code))));
}

class DemoTalkAnswers : public ::testing::Test {
 protected:
  void SetUp() override { testing_support::install_demo_world("demo_talk_answers"); }
  void TearDown() override { testing_support::release_demo_world(); }
};

TEST_F(DemoTalkAnswers, EveryAnswerSpeaksToTheReplyThatLedToIt) {
  // The marks describe the player's own sentences.
  for (int o = 0; o < kNoThirdReply; ++o) {
    const auto mark = kReplyMarks.find(label_of(static_cast<uint8_t>(o)));
    if (mark != kReplyMarks.end()) {
      EXPECT_TRUE(marked(ds_string_at(static_cast<uint16_t>(kReplySpoken + 2 * o)), mark->second)) << mark->first;
    }
  }
  Archive mnego;
  ASSERT_TRUE(open_archive(mnego, "MNEGO"));
  for (int p = 1; p < kProvinceCount; ++p) {
    SCOPED_TRACE(p);
    const Bytes phrases = read_archive_member(mnego, std::string("text") + province_letter(p) + ".lzw").value_or(Bytes{});
    ASSERT_FALSE(phrases.empty());
    std::set<std::pair<uint8_t, uint8_t>> answers;
    for (int mood = 0; mood < kMoods; ++mood)
      for (uint8_t bias : {uint8_t{0}, row_width(p)})
        for (uint8_t opening : {kPlainOpening, kFriendlyOpening}) {
          const Walk w = walk(p, row_of(p, mood), bias, opening);
          answers.insert(w.answers.begin(), w.answers.end());
        }
    for (auto [o, s] : answers) {
      const std::string reply = label_of(o);
      const std::string_view entry = phrase_entry(phrases, s);
      EXPECT_FALSE(entry.empty()) << reply << " to state " << int{s};
      for (uint32_t k = 0; k < 3; ++k)
        for (const auto& [other, marks] : kReplyMarks) {
          if (other != reply) {
            EXPECT_FALSE(marked(phrase_variant(entry, k), marks))
                << "\"" << reply << "\" is answered \"" << phrase_variant(entry, k) << "\", which speaks of " << other;
          }
        }
    }
  }
  close_archive(mnego);
}

// The panel puts its lines one row closer than the font's pitch, so no glyph
// may ink the pitch's last row: it is the next line's first.
TEST_F(DemoTalks, TextFontLeavesThePanelPitchsLastRowBlank) {
  select_font(kDefaultFont);
  const int last = active_font.line_pitch() - 2;
  for (int g = 0; g < kGlyphCount; ++g)
    for (int r = 0; r < active_font.height; ++r)
      for (int c = 0; c < active_font.drawn_columns(g); ++c)
        if (active_font.ink(g, r, c)) {
          EXPECT_LE(active_font.yoffset(g) + r, last) << static_cast<char>(g + 32);
        }
}

}  // namespace
