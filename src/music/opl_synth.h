// A software model of a two-operator FM chip of the OPL2 kind: nine channels of
// two operators, the 256-byte register file, envelopes, key scaling, tremolo,
// vibrato, feedback and four waveforms, rendered in double precision into mono
// 16-bit samples at 44100 Hz.
//
// Every function here runs on the audio thread, or on the game thread while it
// holds the audio-device lock.
#pragma once
#include <cstdint>

constexpr int kOplChannels = 9;
constexpr int kOplOperators = 18;
constexpr uint8_t kKeyOn = 0x20;

// One operator's state, as tests and the plain model see it (the renderer
// keeps it in lanes: music/synth_lanes.h).
struct OplOperator {
  double phase = 0.0;     // oscillator phase in cycles, in [0, 1)
  double level_db = 0.0;  // envelope attenuation: 0 loudest .. 96 silent
  double fb_prev1 = 0.0;  // the operator's last two outputs, for feedback
  double fb_prev2 = 0.0;
  int32_t env_state = 0;  // 0 off, 1 attack, 2 decay, 3 sustain, 4 release
};

enum EnvelopeState : int32_t { kEnvOff = 0, kEnvAttack = 1, kEnvDecay = 2, kEnvSustain = 3, kEnvRelease = 4 };

extern uint8_t opl_regs[256];
extern int32_t opl_key_state[kOplChannels];
extern double am_lfo_phase;
extern double vib_lfo_phase;

// Per synthesiser channel, kept by set_channel_instrument and set_channel_note.
extern uint32_t channel_car_level[kOplChannels];
extern int32_t channel_transpose[kOplChannels];
extern uint32_t channel_a0_base[kOplChannels];
extern uint32_t channel_b0_base[kOplChannels];

constexpr int chan_first_op[kOplChannels] = {0, 1, 2, 6, 7, 8, 12, 13, 14};
constexpr int op_register_offset[kOplOperators] = {0, 1, 2, 3, 4, 5, 8, 9, 10, 11, 12, 13, 16, 17, 18, 19, 20, 21};

// The state of operator 0..17 (numbered as in chan_first_op), and its replacement.
OplOperator opl_operator(int index);
void set_opl_operator(int index, const OplOperator& op);

// Stores a register; a write to 0xB0..0xB8 that changes the key bit starts or
// releases the channel's envelopes.
void write_opl_register(uint32_t reg, uint32_t value);
// Loads the patch of a program (through the driver image) into a channel.
void set_channel_instrument(int ch, uint32_t program);
// Sets a channel's pitch and key; with key on also the carrier level from the velocity.
void set_channel_note(int ch, uint16_t fnum, uint32_t velocity, uint32_t key_on);
// Writes the driver image's reset values into the register file.
void reset_opl();
// Every operator level := 96 dB (silent), as at start-up.
void reset_operator_levels();
// Registers, operators, key states, channel tables and LFOs back to start-up state.
void clear_opl_state();

// The next sample of the synthesiser: all 18 operators step their envelopes
// and oscillators once.
int16_t render_opl_sample();
// n samples in a row; before_sample (when set) runs before each of them and
// may change any register. The same samples as n calls of render_opl_sample
// with before_sample between them.
void render_opl_samples(int16_t* out, int n, void (*before_sample)());
