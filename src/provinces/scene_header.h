// The 64-row picture strip of a province or of Rome from the archive "MNEGO",
// shown over the talks and the province screen.
#pragma once
#include <cstdint>
#include <string_view>

#include "engine/archive.h"

constexpr int kSceneHeaderRows = 65;  // rows 0..64, the separator included
constexpr uint8_t kSceneFillColour = 116;  // the blank parts of the talks screen

// Draws the strip of province p (0: Rome) into back_buffer and leaves
// draw_target there; nothing, and draw_target unchanged, without the archive.
// For a province other than Rome one random draw, and a second when a sky is
// drawn.
void draw_scene_header(int province_index);
// The dark and grey separator under the strip (rows 63 and 64) in
// draw_target; sets draw_colour to 116.
void draw_scene_separator();
// Loads a picture member, draws it with its hot spot at (0, y) into
// draw_target and frees it; a missing picture draws nothing.
void draw_archive_picture(const Archive& archive, std::string_view name, int y);
// The same with the hot spot at (x, y).
void draw_archive_picture_at(const Archive& archive, std::string_view name, int x, int y);
// The letter naming province p's members: 'A' for province 1.
char province_letter(int province_index);
