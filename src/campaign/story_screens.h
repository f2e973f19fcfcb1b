// What the intro and the ending share: the story captions they show over the
// picture panel, and the palette entries the caption screens cycle.
#pragma once
#include <cstdint>

// story_captions: records of two u16 offsets (title, body), as the timed
// caption takes them. The intro shows the first eleven, the ending eighteen
// and then the last one.
constexpr uint16_t kStoryCaptions = 0x6A6E;
constexpr uint16_t kStoryCaptionSize = 4;
constexpr int kStoryCaptionCount = 19;
constexpr uint16_t story_caption(int k) { return static_cast<uint16_t>(kStoryCaptions + kStoryCaptionSize * k); }

// Where the caption screens put their panel.
constexpr int32_t kStoryPanelX = 84;
constexpr int32_t kStoryPanelY = 40;

// Puts back the five palette entries that palette cycling changes: entry
// cycle_indices[k] (low byte) gets cycle_colours[k] (low 6 bits of each word).
void restore_cycle_colours();
