// A panel drawn over the screen: the rows of vga_screen it covers are saved
// into the same places of back_buffer and brought back when it closes, so
// whatever stood under it (the map, a scene) returns whole.
#pragma once
#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

#include "engine/rect.h"

class Panel {
 public:
  // Saves what the box covers and draws the raised box in the panel fill.
  explicit Panel(const Rect& box);
  // Saves what the box covers and draws nothing: for a panel whose frame is
  // drawn by someone else (a menu).
  static Panel cover(const Rect& box);
  const Rect& box() const { return box_; }

  // A line in colour 15 centred on the screen; the text colour is 0 after it.
  void title(std::string_view text, int y) const;
  // One wait for a key or a mouse button.
  void wait() const;
  // Brings back what the panel covered.
  void close() const;
  // wait(), then close().
  void wait_and_close() const;

 private:
  Panel(const Rect& box, bool draw);
  Rect box_;
};

// A title text of the image followed by the prompt ("press a key..."), cut at
// limit bytes.
std::string title_with_prompt(uint16_t title_text, size_t limit);

// The table form of the army report and the fleet panel: a centred panel
// (rows + 3) lines high across the screen, the title with the prompt, one line
// of headings at headings_x, then draw_row(i, y) for each row i; it stays until
// a key or a button.
struct TablePanel {
  uint16_t title_text;
  size_t title_limit;
  uint16_t headings_text;
  int headings_x;
};
void show_table_panel(const TablePanel& form, int rows, const std::function<void(int row, int y)>& draw_row);
