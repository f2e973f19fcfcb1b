#include "gamedata/driver_builder.h"

#include <cmath>
#include <stdexcept>

#include "music/driver_image.h"

namespace gamedata {

namespace {

// The eighteen operators' register offsets, modulator and carrier per channel.
constexpr uint8_t kModulatorOffsets[9] = {0, 1, 2, 8, 9, 10, 16, 17, 18};
constexpr uint8_t kCarrierOffsets[9] = {3, 4, 5, 11, 12, 13, 19, 20, 21};
constexpr size_t kPatchArea = 924;
constexpr size_t kFirstOverlapEntry = 97;  // note table entries 97..127 share bytes with the zero list
// Register 0x08 is not modelled: a harmless filler for the zero list.
constexpr uint8_t kFillerRegister = 0x08;

// A soft sine organ; also sits at offset 0, where a patch number without an
// offset lands.
const OplPatch kFallbackPatch = {0x21, 0x3F, 0xF0, 0x0F, 0x21, 0x24, 0xF2, 0x0F, 0x00, 0, 0, 0};

void put(Bytes& image, size_t at, uint8_t v) { image.at(at) = v; }
void put16(Bytes& image, size_t at, uint16_t v) {
  put(image, at, static_cast<uint8_t>(v));
  put(image, at + 1, static_cast<uint8_t>(v >> 8));
}

// The registers reset_opl clears: keys, pitches, connections, the LFO
// depths and the waveforms. Operator envelopes stay, so released notes fade.
std::vector<uint8_t> registers_to_zero() {
  std::vector<uint8_t> regs;
  for (uint8_t ch = 0; ch < 9; ++ch) regs.push_back(0xB0 + ch);
  for (uint8_t ch = 0; ch < 9; ++ch) regs.push_back(0xA0 + ch);
  for (uint8_t ch = 0; ch < 9; ++ch) regs.push_back(0xC0 + ch);
  regs.push_back(0xBD);
  for (int i = 0; i < 9; ++i) {
    regs.push_back(0xE0 + kModulatorOffsets[i]);
    regs.push_back(0xE0 + kCarrierOffsets[i]);
  }
  return regs;
}

}  // namespace

Bytes OplPatch::bytes() const {
  return {mod_flags, mod_level, mod_attack_decay, mod_sustain_release, car_flags, car_level,
          car_attack_decay, car_sustain_release, feedback_connection, transpose, mod_wave, car_wave};
}

uint16_t opl_note_value(double hz) {
  for (int block = 0; block < 8; ++block) {
    long fnum = std::lround(hz * 1048576.0 / (49716.0 * (1 << block)));
    if (fnum <= 1023 || block == 7) {
      if (fnum > 1023) fnum = 1023;
      return static_cast<uint16_t>((block << 10) | fnum);
    }
  }
  return 0;
}

uint16_t midi_note_value(int note) { return opl_note_value(440.0 * std::pow(2.0, (note - 69) / 12.0)); }

DriverBuilder::DriverBuilder() {
  for (int p = 0; p < 24; ++p) programs_[static_cast<size_t>(p)] = 0;
}

uint8_t DriverBuilder::add_patch(const OplPatch& patch) {
  if (patches_.size() >= 200) throw std::logic_error("too many driver patches");
  patches_.push_back(patch);
  return static_cast<uint8_t>(patches_.size() - 1);
}

void DriverBuilder::set_program(uint8_t program, uint8_t patch) { programs_.at(program) = patch; }

void DriverBuilder::set_drum(int channel, const DrumSlot& drum) { drums_.at(static_cast<size_t>(channel)) = drum; }

Bytes DriverBuilder::build() const {
  Bytes image(kPatchArea + kPatchSize * patches_.size(), 0);
  Bytes fallback = kFallbackPatch.bytes();
  std::copy(fallback.begin(), fallback.end(), image.begin());
  const char tag[] = "ORVANTA";
  for (size_t i = 0; i < 7; ++i) put(image, 12 + i, static_cast<uint8_t>(tag[i]));

  // The note table below the shared bytes.
  for (size_t e = 0; e < kFirstOverlapEntry; ++e)
    put16(image, kDriverNoteTable + 2 * e, midi_note_value(static_cast<int>(e)));
  // Entries 97..127 are also the head of the zero list: their low byte is a
  // register to clear, their high byte 0x1C..0x1F (block 7, the fnum's top
  // bits nearest the note; registers 0x1C..0x1F are unused).
  std::vector<uint8_t> zero = registers_to_zero();
  size_t next = 0;
  for (size_t e = kFirstOverlapEntry; e < 128; ++e) {
    uint16_t want = midi_note_value(static_cast<int>(e));
    uint8_t high = static_cast<uint8_t>(0x1C | ((want >> 8) & 3));
    put(image, kDriverNoteTable + 2 * e, zero.at(next++));
    put(image, kDriverNoteTable + 2 * e + 1, high);
  }
  for (size_t i = kDriverNoteTable + 256; i <= kDriverZeroListLast; ++i)
    put(image, i, next < zero.size() ? zero[next++] : kFillerRegister);
  if (next < zero.size()) throw std::logic_error("zero list too long");
  // Total level 63 silences every operator.
  for (size_t i = 0; i < 9; ++i) {
    put(image, kDriverMaxListFirst + 2 * i, static_cast<uint8_t>(0x40 + kModulatorOffsets[i]));
    put(image, kDriverMaxListFirst + 2 * i + 1, static_cast<uint8_t>(0x40 + kCarrierOffsets[i]));
  }

  for (size_t p = 0; p < programs_.size(); ++p) put(image, kDriverProgramPatch + p, programs_[p]);
  for (size_t n = 0; n < patches_.size(); ++n) {
    put16(image, kDriverPatchOffsets + 2 * n, static_cast<uint16_t>(kPatchArea + kPatchSize * n));
    Bytes b = patches_[n].bytes();
    std::copy(b.begin(), b.end(), image.begin() + static_cast<long>(kPatchArea + kPatchSize * n));
  }
  for (size_t ch = 0; ch < 9; ++ch) {
    put(image, kDriverModulatorOffset + ch, kModulatorOffsets[ch]);
    put(image, kDriverCarrierOffset + ch, kCarrierOffsets[ch]);
    put(image, kDriverDrumNote + ch, drums_[ch].note);
    put(image, kDriverDrumPitch + ch, drums_[ch].pitch);
    put(image, kDriverDrumProgram + ch, drums_[ch].program);
  }
  return image;
}

Bytes demo_driver_image() {
  // mod: flags, level, AR/DR, SL/RR; car: the same; FB/CON, transpose, waves.
  const OplPatch patches[] = {
      {0x01, 0x1A, 0xF2, 0x53, 0x01, 0x22, 0xF3, 0x74, 0x0A, 0, 0, 0},    // piano: decays, no sustain
      {0x21, 0x24, 0xF0, 0x0F, 0x21, 0x24, 0xF0, 0x0F, 0x01, 0, 0, 0},    // organ: both operators heard
      {0x61, 0x18, 0x73, 0x26, 0x61, 0x26, 0x64, 0x36, 0x0C, 0, 0, 0},    // strings: vibrato, slow attack
      {0x21, 0x16, 0x86, 0x16, 0x21, 0x24, 0x75, 0x17, 0x0E, 0, 0, 0},    // brass
      {0xE1, 0x3F, 0x55, 0x05, 0xE1, 0x24, 0x76, 0x15, 0x00, 0, 0, 0},    // flute: tremolo and vibrato
      {0x01, 0x14, 0xF5, 0x45, 0x01, 0x22, 0xF4, 0x56, 0x0A, 244, 0, 0},  // bass, an octave down
      {0x07, 0x1C, 0xF3, 0x31, 0x01, 0x24, 0xF2, 0x32, 0x08, 0, 0, 0},    // bell
      {0x22, 0x1A, 0xF1, 0x15, 0x21, 0x24, 0xF1, 0x15, 0x0E, 0, 1, 2},    // lead: shaped waves
      {0x00, 0x0C, 0xF8, 0x77, 0x00, 0x20, 0xF6, 0x68, 0x0A, 0, 0, 0},    // kick
      {0x0F, 0x00, 0xF8, 0x78, 0x01, 0x22, 0xF8, 0x78, 0x0E, 0, 0, 0},    // snare: noisy feedback
      {0x0E, 0x00, 0xFA, 0x7A, 0x0E, 0x26, 0xFA, 0x7A, 0x0E, 0, 0, 3},    // hi-hat
      {0x01, 0x10, 0xF6, 0x66, 0x01, 0x22, 0xF6, 0x67, 0x06, 0, 0, 0},    // tom
      {0xE2, 0x1E, 0x33, 0x13, 0xE1, 0x26, 0x32, 0x14, 0x06, 0, 1, 0},    // pad
      {0xF1, 0x90, 0x5F, 0xA4, 0xB2, 0x60, 0x6A, 0xF8, 0x0F, 12, 3, 1},   // sweep: every flag at once
      {0x11, 0x1C, 0xF4, 0x25, 0x11, 0x22, 0xF3, 0x35, 0x04, 0, 2, 0},    // harp: key scaled rates
      {0x62, 0x20, 0x54, 0x04, 0x61, 0x28, 0x44, 0x05, 0x02, 0, 0, 0},    // choir
  };
  DriverBuilder d;
  for (const OplPatch& p : patches) d.add_patch(p);
  for (uint8_t program = 0; program < kProgramCount; ++program) d.set_program(program, program % 16);
  // Melodic channels 0..5 double as toms when a song gives them to channel 9.
  const DrumSlot kit[9] = {{41, 41, kTom}, {43, 43, kTom},  {45, 45, kTom},  {47, 47, kTom},   {48, 48, kTom},
                           {50, 50, kTom}, {36, 28, kKick}, {38, 60, kSnare}, {42, 84, kHiHat}};
  for (int ch = 0; ch < 9; ++ch) d.set_drum(ch, kit[ch]);
  return d.build();
}

}  // namespace gamedata
