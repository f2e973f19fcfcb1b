// The end of the player's crash: the horses bolt, the driver picks himself up
// and leaves the track, in up to three animated phases of crash_sprites.
#pragma once
#include <cstdint>

// The two endings the coin chooses between: the driver's frames in
// crash_sprites and a table of frames with one of offsets {i8 dx, i8 dy}.
constexpr uint16_t kCrashFramesHeads = 0x8B04;  // u8[28], the coin set
constexpr uint16_t kCrashFramesTails = 0x8B20;  // u8[26]
constexpr uint16_t kCrashOffsetsHeads = 0x8B3A;
constexpr uint16_t kCrashOffsetsTails = 0x8B72;
constexpr int kCrashStepsHeads = 28;
constexpr int kCrashStepsTails = 26;
constexpr int kCrashDriverHeads = 0;   // first of the driver's two running frames
constexpr int kCrashDriverTails = 25;
constexpr int kCrashWreckFrame = 29;   // the overturned chariot

// Every chariot leaves the race and the crash plays out on the track; Esc or
// quit cuts it short. Leaves draw_target on vga_screen and the clip open.
void run_crash_ending();
