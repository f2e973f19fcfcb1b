/*
 * Greedy LZSS: at each position it takes the longest earlier match found through hash chains over
 * three-byte prefixes, or a run of spaces from the initial window, and otherwise emits a literal.
 * The output groups up to eight items behind a flag byte whose set bits mark literals.
 */
#include "gamedata/lzss_encoder.h"

#include <algorithm>
#include <vector>

namespace gamedata {

namespace {

constexpr size_t kRing = 4096;
constexpr size_t kRingStart = 4078;
constexpr size_t kMaxMatch = 18;
constexpr size_t kMinMatch = 3;
constexpr size_t kMaxDistance = kRing - 1;
constexpr int kChainLimit = 256;
constexpr size_t kHashSize = 1 << 14;

size_t hash3(const uint8_t* p) { return ((p[0] << 6) ^ (p[1] << 3) ^ p[2]) & (kHashSize - 1); }

}  // namespace

Bytes lzss_encode(const Bytes& data) {
  const size_t n = data.size();
  std::vector<long> head(kHashSize, -1);
  std::vector<long> prev(n, -1);
  size_t hashed = 0;  // positions below this are in the chains
  // Positions join the chains lazily, only up to the current one, so every candidate lies before
  // pos. The last two bytes cannot start a three-byte hash and are skipped.
  auto add_hashes_up_to = [&](size_t end) {
    for (; hashed < end && hashed + kMinMatch <= n; ++hashed) {
      size_t h = hash3(&data[hashed]);
      prev[hashed] = head[h];
      head[h] = static_cast<long>(hashed);
    }
    hashed = std::max(hashed, end);
  };

  Bytes out;
  size_t pos = 0;
  while (pos < n) {
    size_t flag_at = out.size();
    out.push_back(0);
    for (int bit = 0; bit < 8 && pos < n; ++bit) {
      add_hashes_up_to(pos);
      size_t limit = std::min(kMaxMatch, n - pos);
      size_t best_len = 0, best_ring = 0;
      if (limit >= kMinMatch) {
        // A match earlier in the data: the decoder holds it in its ring.
        long q = head[hash3(&data[pos])];
        for (int steps = 0; q >= 0 && steps < kChainLimit; ++steps, q = prev[static_cast<size_t>(q)]) {
          size_t d = pos - static_cast<size_t>(q);
          // Chains run from newest to oldest, so once one candidate is too far away, all later
          // ones are too.
          if (d > kMaxDistance) break;
          size_t len = 0;
          // Overlapping copies are fine: the decoder copies byte by byte.
          while (len < limit && data[static_cast<size_t>(q) + len] == data[pos + len]) ++len;
          if (len > best_len) {
            best_len = len;
            // The decoder stores input byte i at ring cell (4078 + i) mod 4096.
            best_ring = (kRingStart + static_cast<size_t>(q)) % kRing;
            if (len == limit) break;
          }
        }
        // A run of spaces from the untouched part of the initial window.
        if (pos + 2 * kMaxMatch < 4060) {
          size_t run = 0;
          while (run < limit && data[pos + run] == 0x20) ++run;
          if (run > best_len) {
            best_len = run;
            best_ring = 4060;
          }
        }
      }
      if (best_len >= kMinMatch) {
        out.push_back(static_cast<uint8_t>(best_ring & 0xFF));
        // A match token is the low eight bits of the ring cell, then its high four bits above the
        // length minus 3. For example, cell 4060 (0xFDC) with length 5 gives 0xDC, 0xF2.
        out.push_back(static_cast<uint8_t>(((best_ring >> 4) & 0xF0) | (best_len - kMinMatch)));
        pos += best_len;
      } else {
        out[flag_at] |= static_cast<uint8_t>(1u << bit);
        out.push_back(data[pos]);
        ++pos;
      }
    }
  }
  return out;
}

Bytes pack_member(const Bytes& data) {
  Bytes out(4);
  auto n = static_cast<uint32_t>(data.size());
  for (int i = 0; i < 4; ++i) out[static_cast<size_t>(i)] = static_cast<uint8_t>(n >> (8 * i));
  Bytes stream = lzss_encode(data);
  out.insert(out.end(), stream.begin(), stream.end());
  return out;
}

}  // namespace gamedata
