// Builds AdLib driver images: a note table, the reset register lists, the
// channels' operator offsets, patches, the program map and the drum tables.
#pragma once
#include <array>
#include <cstdint>
#include <vector>

#include "engine/bytes.h"

namespace gamedata {

// One instrument, in the byte order of the driver image's patches.
struct OplPatch {
  uint8_t mod_flags, mod_level, mod_attack_decay, mod_sustain_release;  // 0x20, 0x40, 0x60, 0x80
  uint8_t car_flags, car_level, car_attack_decay, car_sustain_release;
  uint8_t feedback_connection;  // 0xC0
  uint8_t transpose;            // added to the note, modulo 128 entries
  uint8_t mod_wave, car_wave;   // 0xE0
  Bytes bytes() const;
};

struct DrumSlot {
  uint8_t note;     // the MIDI note on channel 9 this synthesiser channel plays
  uint8_t pitch;    // note table entry it sounds at
  uint8_t program;  // its program
};

// The note table value (A0 byte, B0 bits) nearest a frequency, at the lowest block that holds it.
uint16_t opl_note_value(double hz);
// The note table entry of a MIDI note (equal temperament, A4 = 440 Hz).
uint16_t midi_note_value(int note);

class DriverBuilder {
 public:
  DriverBuilder();
  // Returns the patch number.
  uint8_t add_patch(const OplPatch& patch);
  void set_program(uint8_t program, uint8_t patch);
  void set_drum(int channel, const DrumSlot& drum);
  Bytes build() const;

 private:
  std::vector<OplPatch> patches_;
  std::array<uint8_t, 24> programs_{};
  std::array<DrumSlot, 9> drums_{};
};

// The demo's driver: sixteen patches, 24 programs and a drum kit.
Bytes demo_driver_image();

// Program numbers of the demo driver.
enum DemoProgram : uint8_t {
  kPiano = 0, kOrgan, kStrings, kBrass, kFlute, kBass, kBell, kLead,
  kKick, kSnare, kHiHat, kTom, kPad, kSweep, kHarp, kChoir, kProgramCount = 24
};

}  // namespace gamedata
