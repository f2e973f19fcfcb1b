/*
 * Walks the chariots' sprite trees stored in the image, visiting each node, then its children,
 * then its siblings. init_sprite_tree gives each node its sprite base and visibility from
 * successive table entries. draw_sprite_tree draws each visible node relative to its parent and
 * advances the node's animation. Both walks keep a stack of pending siblings instead of recursing.
 * The counter passed to init_sprite_tree runs on across calls, so trees set up one after another
 * take successive entries.
 */
#include "arena/sprite_trees.h"

#include "arena/chariot_race_state.h"

namespace {

// A sibling still to be drawn, with the parent position it is drawn relative to.
struct Pending {
  uint16_t node;
  int x, y;
};

}  // namespace

uint16_t tree_sibling(uint16_t node, int n) {
  for (int k = 0; k < n && node != 0; ++k) node = TreeNode(node).next();
  return node;
}

void init_sprite_tree(uint16_t node, uint16_t table, int& counter) {
  // Pre-order over node, its children, then its siblings, with an explicit
  // stack of the siblings still to visit.
  uint16_t stack[kMaxTreeNodes];
  int depth = 0;
  int visits = 0;
  uint16_t at = node;
  while (visits < kMaxTreeNodes) {
    if (at == 0) {
      if (depth == 0) break;
      at = stack[--depth];
      continue;
    }
    const TreeNode n(at);
    // For the k-th node of the walk, counter gives the byte at table + k and the word at
    // kTreeVisibility + 2k.
    n.set_sprite_base(ds_u8(static_cast<uint16_t>(table + counter)));
    n.set_visible(ds_u16(static_cast<uint16_t>(kTreeVisibility + 2 * counter)));
    ++counter;
    ++visits;
    // When the stack is full, the node's children are skipped and the walk goes on with its
    // siblings.
    if (n.child() != 0 && depth < kMaxTreeNodes) {
      stack[depth++] = n.next();
      at = n.child();
    } else {
      at = n.next();
    }
  }
}

void draw_sprite_tree(uint16_t node, int x, int y, const SpriteBank& bank) {
  Pending stack[kMaxTreeNodes];
  int depth = 0;
  int visits = 0;
  Pending at{node, x, y};
  while (visits < kMaxTreeNodes) {
    if (at.node == 0) {
      if (depth == 0) break;
      at = stack[--depth];
      continue;
    }
    ++visits;
    const TreeNode n(at.node);
    // A hidden node's children are skipped with it, because only its sibling is followed; the node
    // still counts as a visit.
    if (n.visible() == 0) {
      at.node = n.next();
      continue;
    }
    const uint16_t pair = static_cast<uint16_t>(n.frame_table() + 2 * n.frame());
    const int px = at.x + n.dx() + ds_i8(pair);
    const int py = at.y + n.dy() + ds_i8(static_cast<uint16_t>(pair + 1));
    const size_t picture = static_cast<size_t>(n.sprite_base()) + n.frame();
    if (picture < bank.frames.size()) draw_frame(bank.frames[picture], px, py);
    n.set_tick(static_cast<uint8_t>(n.tick() + 1));
    // The frame changes every ticks_per_frame + 2 draws. With ticks_per_frame 3, the tick runs 1,
    // 2, 3, 4; on 4 it resets and the frame moves on, wrapping to 0 at frame_count.
    if (n.tick() > n.ticks_per_frame()) {
      n.set_tick(0);
      const uint8_t next = static_cast<uint8_t>(n.frame() + 1);
      n.set_frame(next >= n.frame_count() ? 0 : next);
    }
    // Siblings are placed from the parent's position, and children from this node's drawn
    // position.
    const Pending sibling{n.next(), at.x, at.y};
    if (n.child() != 0 && depth < kMaxTreeNodes) {
      stack[depth++] = sibling;
      at = Pending{n.child(), px, py};
    } else {
      at = sibling;
    }
  }
}
