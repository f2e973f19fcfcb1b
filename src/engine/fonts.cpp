#include "engine/fonts.h"

#include "engine/ds_image.h"

uint8_t active_font[kFontRecordSize];

void select_font(uint16_t font) {
  ds_read(font, active_font, kFontRecordSize);
  ds_write(kCurrentFont, active_font, kFontRecordSize);
}
