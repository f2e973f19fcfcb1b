// The save-slot picker shared by Save and Load: the nine slots with the
// description each slot file holds.
#pragma once
#include <cstdint>

// Reads the header of every slot file into save_slot_desc; a slot whose file
// is missing, shorter than its header or has another tag shows as empty.
void refresh_save_slot_descriptions();
// The offset of a slot's description in the image.
uint16_t save_slot_description(int slot);

// Shows the slot menu under the title (a text at DS:0x5B00 + its low byte)
// and returns the chosen slot 0..8, or 255 for none (Escape, a closed window,
// or an item the menu has beyond the nine slots).
uint8_t choose_save_slot(uint16_t title);
