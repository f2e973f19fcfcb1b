// Checks of the words on the demo's menus, shared by the menu tests.
#pragma once
#include <gtest/gtest.h>

#include <cctype>
#include <cstring>
#include <string>
#include <string_view>

#include "gamedata/demo_directory.h"
#include "world/campaign_state.h"

namespace demo_menu_words {

class DemoMenus : public ::testing::Test {
 protected:
  void SetUp() override { std::memcpy(ds_image, gamedata::demo_image().image().data(), kImageSize); }
};

inline std::string upper(std::string_view s) {
  std::string u(s);
  for (char& c : u) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return u;
}

// Digits and signs stand for numbered or drawn items; a letter must be one
// the player sees in the label.
inline void expect_letter_of_label(uint8_t hotkey, std::string_view label, const std::string& where) {
  if (!std::isalpha(hotkey)) return;
  EXPECT_NE(upper(label).find(static_cast<char>(std::toupper(hotkey))), std::string::npos)
      << where << ": '" << static_cast<char>(hotkey) << "' for \"" << label << "\"";
}

// The first word of a fleet menu label, the name of its ship type.
inline std::string_view first_word(std::string_view label) { return label.substr(0, label.find(' ')); }

}  // namespace demo_menu_words
