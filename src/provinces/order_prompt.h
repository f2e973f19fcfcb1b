// What the move order and the fleet orders share: the top panel that names the
// legion or fleet under its table header, and the wait for the next click.
#pragma once
#include <cstdint>
#include <functional>

// Saves the rows it covers into back_buffer and draws a raised box across the
// top of the screen: the header text at (header_x, 5), then draw_row(y) for
// the one row of the table under it.
void draw_order_prompt(uint16_t header_text, int header_x, const std::function<void(int y)>& draw_row);

// The next thing the player does while an order waits for its target: the
// held buttons are released first, then a key is typed or a button pressed.
struct OrderInput {
  int32_t key = 0;       // the key typed; 0 for a press
  bool pressed = false;  // a button pressed: the cursor is where
};
OrderInput await_order_input();
