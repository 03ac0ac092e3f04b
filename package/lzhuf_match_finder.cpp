#include "lzhuf_match_finder.h"

#include <algorithm>
#include <bit>
#include <cstring>

namespace zov::lzhuf {

namespace {
constexpr int kLeft = 0;
constexpr int kRight = 1;

std::uint64_t loadBigEndian(const std::uint8_t* bytes) {
    std::uint64_t value;
    std::memcpy(&value, bytes, 8);
    if constexpr (std::endian::native == std::endian::little) value = __builtin_bswap64(value);
    return value;
}

struct Comparison {
    int length;      // bytes in common (1 to 14 when they differ), kLookAhead when all agree
    bool notSmaller; // the new string sorts after or with the other
};

// Compares bytes 1 to 14 of two strings (their first bytes are equal: they chose the tree) as two
// overlapping big-endian words, so that the order is a plain comparison of numbers. The descent
// waits on this result at every node, so it is kept short and free of branches.
inline Comparison compareStrings(const std::uint8_t* a, const std::uint8_t* b) {
    const std::uint64_t a1 = loadBigEndian(a + 1);
    const std::uint64_t b1 = loadBigEndian(b + 1);
    const std::uint64_t a2 = loadBigEndian(a + 7);
    const std::uint64_t b2 = loadBigEndian(b + 7);
    const bool notSmaller = a1 != b1 ? a1 > b1 : a2 >= b2;
    const std::uint64_t low = a1 ^ b1;
    const std::uint64_t high = a2 ^ b2;
    const int inHigh = high != 0 ? 7 + std::countl_zero(high) / 8 : kLookAhead;
    return {low != 0 ? 1 + std::countl_zero(low) / 8 : inHigh, notSmaller};
}

} // namespace

MatchFinder::MatchFinder() {
    for (int i = kRingSize + 1; i <= kRingSize + 256; ++i)
        child_[i][kRight] = kEmpty;
    for (int i = 0; i < kRingSize; ++i)
        parent_[i] = kEmpty;
    bucket_.fill(kEmpty);
}

int MatchFinder::hashAt(int position) const {
    std::uint64_t head;
    std::uint64_t tail;
    std::memcpy(&head, ring_.data() + position, 8);
    std::memcpy(&tail, ring_.data() + position + 7, 8);
    const std::uint64_t mixed = head * 0x9E3779B97F4A7C15ull ^ tail * 0xC2B2AE3D27D4EB4Full;
    return static_cast<int>(mixed >> (64 - kHashBits));
}

bool MatchFinder::sameString(int a, int b) const {
    return std::memcmp(ring_.data() + a, ring_.data() + b, kLookAhead) == 0;
}

void MatchFinder::unlinkHash(int node, int hash, int replacement) {
    int* link = &bucket_[hash];
    while (*link != node)
        link = &chain_[*link];
    if (replacement == kEmpty) {
        *link = chain_[node];
    } else {
        *link = replacement;
        chain_[replacement] = chain_[node];
    }
}

void MatchFinder::insert(int r) {
    const int hash = hashAt(r);
    for (int q = bucket_[hash]; q != kEmpty; q = chain_[q]) {
        if (sameString(q, r)) {
            matchLength_ = kLookAhead;
            matchPosition_ = ((r - q) & (kRingSize - 1)) - 1;
            replace(q, r, hash);
            return;
        }
    }

    child_[r][kLeft] = child_[r][kRight] = kEmpty;
    // The best match so far as one number: the longest wins, and of two equally long ones the
    // nearer (the smaller position); 0 while nothing longer than the threshold was seen.
    int best = 0;
    int p = kRingSize + 1 + ring_[r];
    int side = kRight;
    for (;;) {
        // The direction is a branch, not a select: runs of same-side steps (text added in
        // sorted order makes long ones) are then predicted and the descent runs ahead.
        if (side == kRight) {
            if (child_[p][kRight] == kEmpty) break;
            p = child_[p][kRight];
        } else {
            if (child_[p][kLeft] == kEmpty) break;
            p = child_[p][kLeft];
        }
        const auto [length, notSmaller] = compareStrings(&ring_[r], &ring_[p]);
        const int position = ((r - p) & (kRingSize - 1)) - 1;
        const int score = length > kThreshold ? (length << 12) | (kRingSize - 1 - position) : 0;
        best = std::max(best, score);
        if (length >= kLookAhead) {
            // Not reached while the hash holds every node; kept so that the search stands on
            // its own.
            setMatch(best);
            replace(p, r, hash);
            return;
        }
        side = notSmaller ? kRight : kLeft;
    }
    child_[p][side] = r;
    parent_[r] = p;
    chain_[r] = bucket_[hash];
    bucket_[hash] = r;
    hashOf_[r] = hash;
    setMatch(best);
}

void MatchFinder::replace(int p, int r, int hash) {
    // The new string takes the old one's place in the tree; the old node is older and would
    // leave first anyway.
    parent_[r] = parent_[p];
    child_[r] = child_[p];
    parent_[child_[p][kLeft]] = r;
    parent_[child_[p][kRight]] = r;
    auto& above = child_[parent_[p]];
    above[above[kRight] == p ? kRight : kLeft] = r;
    parent_[p] = kEmpty;
    unlinkHash(p, hash, r);
    hashOf_[r] = hash;
}

void MatchFinder::remove(int p) {
    if (parent_[p] == kEmpty) return;
    unlinkHash(p, hashOf_[p], kEmpty);
    int q;
    if (child_[p][kRight] == kEmpty) {
        q = child_[p][kLeft];
    } else if (child_[p][kLeft] == kEmpty) {
        q = child_[p][kRight];
    } else {
        // Both subtrees: the greatest node of the smaller one takes p's place.
        q = child_[p][kLeft];
        if (child_[q][kRight] != kEmpty) {
            do {
                q = child_[q][kRight];
            } while (child_[q][kRight] != kEmpty);
            child_[parent_[q]][kRight] = child_[q][kLeft];
            parent_[child_[q][kLeft]] = parent_[q];
            child_[q][kLeft] = child_[p][kLeft];
            parent_[child_[p][kLeft]] = q;
        }
        child_[q][kRight] = child_[p][kRight];
        parent_[child_[p][kRight]] = q;
    }
    parent_[q] = parent_[p];
    auto& above = child_[parent_[p]];
    above[above[kRight] == p ? kRight : kLeft] = q;
    parent_[p] = kEmpty;
}

} // namespace zov::lzhuf
