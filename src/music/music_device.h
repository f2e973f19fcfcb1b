// Music's part of start-up and shutdown: the driver image and the audio device.
#pragma once

// Step 7: the sequencer's sample clock.
void start_music_clock();

// What start-up's read of the driver came to.
struct AdlibDriverLoad {
  bool loaded = false;
  // Why an "ADLIB.LZW" that is there cannot be used; none when it loaded or
  // when the archive or the member is missing.
  const char* fault = nullptr;
};
// Reads "ADLIB.LZW" from "ZELK" into the driver image and marks the driver
// loaded. A member that is missing, that unpacks from a cut or malformed
// stream or that is too short for the driver's tables leaves no driver: the
// game then runs without music rather than with a driver of zeros.
AdlibDriverLoad load_adlib_driver();
// Opens and unpauses the audio device; from then on the audio thread renders
// the synthesiser. False when no device could be had (the game goes on silent).
bool open_audio_device();
void close_audio_device();
