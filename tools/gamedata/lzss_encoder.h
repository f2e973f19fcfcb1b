// A real LZSS encoder for the game's packed members (4,096-byte space-filled
// window, lengths 3..18, writing from position 4078).
#pragma once
#include "engine/bytes.h"

namespace gamedata {

// The LZSS stream alone.
Bytes lzss_encode(const Bytes& data);
// A packed member: the u32 unpacked length, then the stream.
Bytes pack_member(const Bytes& data);

}  // namespace gamedata
