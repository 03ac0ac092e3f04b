// The LZSS match finder of the LZHUF encoder: the ring of recent bytes and one binary search tree
// per first byte, as published. Which of several equally long matches the encoder sends depends
// on the shape of these trees, so the search must stay exactly this one for the output to be the
// same as every other writer of the format.
//
// One shortcut leaves both the result and the trees unchanged: a string whose 15 bytes are all
// in a tree already (at most one node holds them, since a full match replaces the older node)
// would end its search at that node with a full match, and the new node would take its place.
// A hash of the 15 bytes finds that node at once; the trees are searched only for the rest. The
// bytes of a string stay in the ring until its node leaves, so its hash does not change.
#pragma once

#include "lzhuf_huffman.h"

#include <array>
#include <cstdint>

namespace zov::lzhuf {

class MatchFinder {
public:
    MatchFinder();

    // The ring, with the first kLookAhead - 1 bytes mirrored after its end so that comparisons
    // can run past position 4095.
    std::uint8_t* ring() { return ring_.data(); }
    void store(int position, std::uint8_t byte) {
        ring_[position] = byte;
        if (position < kLookAhead - 1) ring_[position + kRingSize] = byte;
    }

    // Enters the string at `position` and finds the longest earlier match for it.
    void insert(int position);
    // Removes the string at `position`, whose bytes are about to be replaced.
    void remove(int position);

    int matchLength() const { return matchLength_; }
    // Distance back from the current position, minus 1.
    int matchPosition() const { return matchPosition_; }

private:
    static constexpr int kEmpty = kRingSize;

    // Puts the string at `r` in the place of the node `p`, whose 15 bytes are the same.
    void replace(int p, int r, int hash);
    int hashAt(int position) const;
    bool sameString(int a, int b) const;
    void unlinkHash(int node, int hash, int replacement);
    void setMatch(int best) {
        matchLength_ = best >> 12;
        if (best != 0) matchPosition_ = kRingSize - 1 - (best & (kRingSize - 1));
    }

    std::array<std::uint8_t, kRingSize + kLookAhead - 1> ring_{};
    // The smaller ([0]) and the greater-or-equal ([1]) subtree of every ring position; entries
    // after kRingSize are the roots, one per first byte, which use [1] only.
    std::array<std::array<int, 2>, kRingSize + 257> child_{};
    std::array<int, kRingSize + 1> parent_{};
    // Every node in the trees, chained by the hash of its 15 bytes.
    static constexpr int kHashBits = 13;
    std::array<int, 1 << kHashBits> bucket_{};
    std::array<int, kRingSize> chain_{};
    std::array<int, kRingSize> hashOf_{};
    int matchLength_ = 0;
    int matchPosition_ = 0;
};

} // namespace zov::lzhuf
