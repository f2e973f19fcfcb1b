#include "fuzz_input.h"
#include "fuzz_targets.h"
#include "music/audio.h"
#include "music/driver_image.h"
#include "music/music.h"
#include "music/opl_synth.h"
#include "music/sequencer.h"

int fuzz_music(const uint8_t* data, size_t size) {
  FuzzInput in(data, size);
  clear_music_state();
  adlib_driver = in.piece();
  adlib_driver_present = true;
  reset_operator_levels();
  start_song(in.rest());
  // A few sequencer ticks, where loops, skip mode and the event guard run,
  // each followed by a short block over the registers it wrote. The sample
  // clock would synthesise 605 samples a tick, and more samples only repeat
  // the synthesis, which was then nearly all of a run's time.
  int16_t block[128];
  for (int i = 0; i < 3; ++i) {
    if (music_playing == 1) sequencer_tick();
    render_audio(block, 128);
  }
  stop_music();
  return 0;
}
