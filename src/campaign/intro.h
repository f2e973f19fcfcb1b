// The opening sequence before the campaign: the founder's picture with eight
// lines, the title over the world with cycling colours, the story captions and
// a closing text, all to the first song.
#pragma once
#include <cstdint>

constexpr uint16_t kIntroLines = 0x6A5C;        // intro_lines: u16[8] text offsets
constexpr int kIntroLineCount = 8;
constexpr uint16_t kIntroClosingText = 0x6A6C;  // closing_text: u16 text offset
constexpr int kIntroCaptionCount = 11;

// Ticks from the start of the sequence, and the lengths of its timed parts.
constexpr uint32_t kIntroLinesStart = 504;
constexpr uint32_t kIntroLineTicks = 144;
constexpr uint32_t kIntroTitleStart = 2664;
constexpr uint32_t kIntroTitleEnd = 3024;
constexpr uint32_t kIntroCaptionTicks = 288;
constexpr uint32_t kIntroClosingTicks = 720;

// Plays the sequence from the archive "MINIT"; returns at once, touching
// neither music nor palette, when the archive does not open. A key cuts the
// sequence to its closing text and a second key ends it; a closed window ends
// it at once.
void run_intro();
