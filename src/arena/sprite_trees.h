// The chariots' sprite trees: 16-byte nodes inside the image, linked by
// offsets (0 is none). Walks are bounded so a cycle in the data cannot hang.
#pragma once
#include <cstdint>

#include "engine/ds_image.h"
#include "engine/sprites.h"

class TreeNode {
 public:
  explicit TreeNode(uint16_t offset) : base_(offset) {}
  DS_FIELD(uint16_t, next, 0)
  DS_FIELD(uint16_t, child, 2)
  DS_FIELD(uint16_t, sprite_base, 4)
  DS_FIELD(uint16_t, frame_table, 6)
  DS_FIELD(int8_t, dx, 8)
  DS_FIELD(int8_t, dy, 9)
  DS_FIELD(uint16_t, visible, 10)
  DS_FIELD(uint8_t, frame_count, 12)
  DS_FIELD(uint8_t, frame, 13)
  DS_FIELD(uint8_t, tick, 14)
  DS_FIELD(uint8_t, ticks_per_frame, 15)
  uint16_t offset() const { return base_; }
  bool exists() const { return base_ != 0; }

 private:
  uint16_t base_;
};

// The most nodes one walk visits: as many as the image can hold.
constexpr int kMaxTreeNodes = 65536 / 16;

// The n-th sibling after node (0: node itself); 0 when the chain is shorter.
uint16_t tree_sibling(uint16_t node, int n);
void init_sprite_tree(uint16_t node, uint16_t table, int& counter);
void draw_sprite_tree(uint16_t node, int x, int y, const SpriteBank& bank);
