// The AdLib driver image (the unpacked "ADLIB.LZW"): note table, register
// lists, patches and the per-channel tables. Every read goes through
// driver_u8 / driver_u16, so a byte at or past the end of the image reads as 0.
#pragma once
#include <cstddef>
#include <cstdint>

#include "engine/bytes.h"

// The AdLib driver image, kept for the whole run; empty when missing.
extern Bytes adlib_driver;
extern bool adlib_driver_present;

// Byte places inside the driver image.
constexpr size_t kDriverNoteTable = 20;        // u16 per entry, 128 entries
constexpr size_t kDriverZeroListFirst = 214;   // registers reset_opl sets to 0
constexpr size_t kDriverZeroListLast = 314;
constexpr size_t kDriverMaxListFirst = 315;    // registers reset_opl sets to 63
constexpr size_t kDriverMaxListLast = 332;
constexpr size_t kDriverProgramPatch = 335;    // patch number of program p
constexpr size_t kDriverPatchOffsets = 359;    // u16 offset of patch n
constexpr size_t kDriverModulatorOffset = 842; // register offset of a channel's modulator
constexpr size_t kDriverCarrierOffset = 851;   // ... and of its carrier
constexpr size_t kDriverDrumNote = 896;        // drum note served by a channel
constexpr size_t kDriverDrumPitch = 905;       // note table entry of that drum
constexpr size_t kDriverDrumProgram = 914;     // drum program of a channel
constexpr size_t kPatchSize = 12;
// The fixed tables above end here; an image shorter than this is not a
// driver. (The patches a program names may lie anywhere: those outside the
// image read as 0, as any short read does.)
constexpr size_t kDriverTablesEnd = kDriverDrumProgram + 9;  // one byte a channel

inline uint8_t driver_u8(size_t index) {
  return index < adlib_driver.size() ? adlib_driver[index] : 0;
}
inline uint16_t driver_u16(size_t index) {
  return static_cast<uint16_t>(driver_u8(index) | (driver_u8(index + 1) << 8));
}
// The note table entry at a byte index (an even index names entry index / 2).
inline uint16_t driver_note_entry(uint32_t byte_index) { return driver_u16(kDriverNoteTable + byte_index); }
