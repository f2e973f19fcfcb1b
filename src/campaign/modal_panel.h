// What every modal panel of the campaign does around itself: keep the rows
// of vga_screen it covers in back_buffer, and wait for the player.
#pragma once

// Copies rows max(y0, 0)..min(y1, 199), columns x0..x1 (kept to the screen),
// of vga_screen into the same places of back_buffer, or back.
void save_screen_area(int x0, int y0, int x1, int y1);
void restore_screen_area(int x0, int y0, int x1, int y1);

// Presents with the cursor until the buttons are released, then until a key
// or a button is pressed, then until they are released again; a closed
// window ends it at once.
void wait_for_player();
