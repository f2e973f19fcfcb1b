// The frame of the demo's picture panel, for tests that keep texts clear of
// it: the pages drawn with and without the texts are compared.
#pragma once
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "engine/rect.h"

namespace testing_support {

// vga_screen after `draw` on a page of colour 255, drawn into vga_screen.
std::vector<uint8_t> page_after(const std::function<void()>& draw);
// The rectangle of what `draw` puts on such a page (x0 > x1 when nothing).
Rect ink_box(const std::function<void()>& draw);

// The k-th state of province p that the status panel tests walk through:
// status word k % 5, mood and training rating k % 4, rank k.
void set_status_panel_state(int p, int k);

// Pixels of `drawn` that the panel at (x0, y0) alone (`panel`) leaves
// otherwise, none of which may lie on or beside (eight ways) a frame pixel;
// the art's lines must stand where the demo draws them.
void expect_clear_of_frame(const std::vector<uint8_t>& panel, const std::vector<uint8_t>& drawn, int x0, int y0,
                           const std::string& what);

}  // namespace testing_support
