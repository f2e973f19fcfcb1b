// Music's part of start-up and shutdown: the driver image and the audio device.
#pragma once

// Step 7: the sequencer's sample clock.
void start_music_clock();
// Reads "ADLIB.LZW" from "ZELK" into the driver image. False when the archive
// or the member is missing: the game then runs without music.
bool load_adlib_driver();
// Opens and unpauses the audio device; from then on the audio thread renders
// the synthesiser. False when no device could be had (the game goes on silent).
bool open_audio_device();
void close_audio_device();
