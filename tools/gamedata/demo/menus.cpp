#include "gamedata/demo/menus.h"

#include "engine/menus.h"
#include "engine/message_box.h"
#include "gamedata/menu_builder.h"

namespace gamedata {

namespace {

// The prompt's place holds 17 characters and its NUL before the pointer.
static_assert(kPromptTextPtr - kPromptText == 18);

MenuSpec yes_no_spec() {
  MenuSpec menu;
  menu.text_colour = 0;  // set 0, colour 0: black labels on the panel
  menu.title = "QUESTION";
  // The box and the rectangles are written by ask_yes_no for every question.
  menu.items = {{"YES", 'Y', false, {}}, {"NO", 'N', false, {}}};
  return menu;
}

}  // namespace

void write_demo_menus(ImageBuilder& image) {
  image.text(kPromptText, kDemoPrompt);
  image.u16(kPromptTextPtr, kPromptText);
  write_menu(image, kYesNoMenu, yes_no_spec(), kYesNoFirstItem);
}

}  // namespace gamedata
