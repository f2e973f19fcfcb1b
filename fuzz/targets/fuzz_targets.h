// The bodies of the fuzz targets: each turns arbitrary bytes into a call of
// one reader of game data or saved games. libFuzzer drives them in fuzz/, and
// the replay test runs every input that ever failed in every build.
#pragma once
#include <cstddef>
#include <cstdint>
#include <string_view>

using FuzzBody = int (*)(const uint8_t* data, size_t size);

struct FuzzTarget {
  std::string_view name;
  FuzzBody body;
};

// The archive's .DIR and .DAT bytes, then member reads.
int fuzz_archive(const uint8_t* data, size_t size);
// A packed member: the u32 length and the LZSS stream.
int fuzz_lzss(const uint8_t* data, size_t size);
// A picture member and a sprite bank, drawn into a page.
int fuzz_sprites(const uint8_t* data, size_t size);
// A save block table and tag in the image, and a saved game against them.
int fuzz_saved_game(const uint8_t* data, size_t size);
// A font record and its tables in the image, and a text drawn with it.
int fuzz_text(const uint8_t* data, size_t size);

// A driver image and a song, played for a few blocks.
int fuzz_music(const uint8_t* data, size_t size);
// A menu descriptor and items in the image, drawn and hit-tested.
int fuzz_menu(const uint8_t* data, size_t size);

// The demo world patched anywhere: a turn resolved, the map and report rows
// drawn, the map hit-tested.
int fuzz_campaign(const uint8_t* data, size_t size);
// The land battle over patched battle tables and a "tactics.lzw" of the
// input: set-up, steps, pauses with clicks and orders from the input, drawing
// and outcome, headless.
int fuzz_land_battle(const uint8_t* data, size_t size);
// The demo world with patches, a phrase table and a scout member, and keys:
// the panel printed and a dialogue of the talks run to its end.
int fuzz_talks(const uint8_t* data, size_t size);
// The demo world patched anywhere (legion tables, caps, prices, records) and
// keys: the legion menu of a province run until the keys end.
int fuzz_legions(const uint8_t* data, size_t size);
// The demo world patched anywhere (menus, panel texts, ship types, limits,
// records) and keys: the status panels and the fleet menu drawn, then the
// province or Rome screen with its items run until the keys end.
int fuzz_province_screen(const uint8_t* data, size_t size);
// The demo world patched anywhere: the career summary and the whole ending.
int fuzz_story(const uint8_t* data, size_t size);
// The demo's gladiator tables and records patched anywhere, an arena
// picture: the offers and slots drawn, a fight under held keys, the settlement.
int fuzz_gladiators(const uint8_t* data, size_t size);

// The naval battle over a patched demo world and hull tables of the input:
// duel passes under keys of the input (a few of them drawn), a boarding,
// fleet rounds, the drawing.
int fuzz_naval(const uint8_t* data, size_t size);

// The chariot race over a patched demo world (trees, tables, records): race
// frames under commands of the input, the placing and the result.
int fuzz_race(const uint8_t* data, size_t size);

// Packed members may claim at most this much in the fuzz targets: larger
// buffers only slow every input down and reach no other code.
constexpr uint32_t kFuzzUnpackedLimit = 1u << 18;

// Every target, by name.
const FuzzTarget* fuzz_targets(size_t& count);
