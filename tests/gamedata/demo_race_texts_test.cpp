// The demo race's bribe texts name the team the bribe slows: the k-th bribe
// slows rival k, so its text names the colour rival k wears on its card and
// on the track map.
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "arena/chariot_race_state.h"
#include "engine/ds_image.h"
#include "gamedata/demo_directory.h"
#include "gamedata/palette.h"

namespace {

// The word a player would say for a palette colour (6-bit red, green, blue),
// from its strongest channels.
std::string colour_word(const uint8_t* rgb) {
  const int r = rgb[0], g = rgb[1], b = rgb[2];
  if (r > b && g > b && std::abs(r - g) < 16) return "yellow";
  if (r > g && r > b) return "red";
  if (g > r && g > b) return "green";
  if (b > r && b > g) return "blue";
  return "";
}

TEST(DemoRaceTexts, EachBribeNamesTheColourOfTheTeamItSlows) {
  std::memcpy(ds_image, gamedata::demo_image().image().data(), kImageSize);
  const std::vector<uint8_t> palette = gamedata::demo_palette();
  const char* words[] = {"red", "blue", "green", "yellow"};
  for (int k = 0; k < kPlayerChariot; ++k) {
    SCOPED_TRACE(k);
    const uint16_t colour = ds_u16(static_cast<uint16_t>(kTeamColours + 2 * k));
    ASSERT_LT(colour, 256);
    const std::string team = colour_word(&palette[3u * colour]);
    ASSERT_FALSE(team.empty()) << "team colour " << colour << " has a plain name";
    const std::string text(ds_string_at(static_cast<uint16_t>(kSlowRivalTexts + 2 * k)));
    EXPECT_NE(text.find(team), std::string::npos) << "\"" << text << "\" for the " << team << " team";
    for (const char* w : words) {
      if (team == w) continue;
      EXPECT_EQ(text.find(w), std::string::npos) << "\"" << text << "\" names " << w;
    }
  }
}

}  // namespace
