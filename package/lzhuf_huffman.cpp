#include "lzhuf_huffman.h"

#include <algorithm>

namespace zov::lzhuf {

HuffmanModel::HuffmanModel() {
    for (int i = 0; i < kSymbols; ++i) {
        freq_[i] = 1;
        son_[i] = i + kNodes;
        parent_[i + kNodes] = i;
    }
    for (int i = 0, j = kSymbols; j <= kRoot; i += 2, ++j) {
        freq_[j] = freq_[i] + freq_[i + 1];
        son_[j] = i;
        parent_[i] = parent_[i + 1] = j;
    }
    freq_[kNodes] = 0xFFFF;
    parent_[kRoot] = 0;
}

Code HuffmanModel::code(int symbol) const {
    std::uint32_t bits = 0;
    int length = 0;
    int node = parent_[symbol + kNodes];
    do {
        bits |= static_cast<std::uint32_t>(node & 1) << length;
        ++length;
        node = parent_[node];
    } while (node != kRoot);
    return {bits, length};
}

int HuffmanModel::lastBelow(int node, std::uint32_t frequency) const {
    // The frequencies never decrease from one node to the next, so the run of nodes below
    // `frequency` ends where an exponential search followed by a binary search finds it; the
    // published linear scan would stop at the same node.
    int low = node + 1; // known to be below
    int step = 1;
    int high = low + step;
    while (high < kNodes && freq_[high] < frequency) {
        low = high;
        step *= 2;
        high = low + step;
    }
    high = std::min(high, kNodes); // freq_[kNodes] is the sentinel, never below
    const auto first = freq_.begin() + low + 1;
    const auto end = freq_.begin() + high;
    return static_cast<int>(std::lower_bound(first, end, frequency) - freq_.begin()) - 1;
}

void HuffmanModel::update(int symbol) {
    if (freq_[kRoot] == kMaxFrequency) rebuild();
    int node = parent_[symbol + kNodes];
    do {
        const std::uint32_t frequency = ++freq_[node];
        if (frequency > freq_[node + 1]) {
            // Swap the node with the last one of the run it just left.
            const int last = lastBelow(node, frequency);
            freq_[node] = freq_[last];
            freq_[last] = frequency;

            const int mine = son_[node];
            parent_[mine] = last;
            if (mine < kNodes) parent_[mine + 1] = last;
            const int theirs = son_[last];
            son_[last] = mine;
            parent_[theirs] = node;
            if (theirs < kNodes) parent_[theirs + 1] = node;
            son_[node] = theirs;

            node = last;
        }
        node = parent_[node];
    } while (node != 0);
}

void HuffmanModel::rebuild() {
    // Collect the leaves at the start with their counts halved (rounded up).
    int j = 0;
    for (int i = 0; i < kNodes; ++i) {
        if (son_[i] >= kNodes) {
            freq_[j] = (freq_[i] + 1) / 2;
            son_[j] = son_[i];
            ++j;
        }
    }
    // Pair them again, inserting each new inner node where its frequency keeps the order.
    for (int i = 0, inner = kSymbols; inner < kNodes; i += 2, ++inner) {
        const std::uint32_t frequency = freq_[i] + freq_[i + 1];
        int k = inner - 1;
        while (frequency < freq_[k])
            --k;
        ++k;
        std::copy_backward(freq_.begin() + k, freq_.begin() + inner, freq_.begin() + inner + 1);
        freq_[k] = frequency;
        std::copy_backward(son_.begin() + k, son_.begin() + inner, son_.begin() + inner + 1);
        son_[k] = i;
    }
    for (int i = 0; i < kNodes; ++i) {
        const int k = son_[i];
        if (k >= kNodes) {
            parent_[k] = i;
        } else {
            parent_[k] = parent_[k + 1] = i;
        }
    }
}

namespace {

// Group g has the code length of its range: 1 group of 3 bits, 3 of 4, 8 of 5, 12 of 6, 24 of 7
// and 16 of 8; the codes are the canonical prefix codes in group order.
constexpr std::array<PositionCode, 64> makePositionCodes() {
    constexpr int counts[] = {1, 3, 8, 12, 24, 16};
    std::array<PositionCode, 64> table{};
    int group = 0;
    int next = 0; // the next code, left-aligned in a byte
    for (int length = 3; length <= 8; ++length) {
        for (int n = 0; n < counts[length - 3]; ++n, ++group) {
            table[group] = {static_cast<std::uint8_t>(next), static_cast<std::uint8_t>(length)};
            next += 1 << (8 - length);
        }
    }
    return table;
}

constexpr std::array<PositionCode, 64> kPositionCodes = makePositionCodes();

constexpr std::array<PositionDecode, 256> makePositionDecodes() {
    std::array<PositionDecode, 256> table{};
    for (int group = 0; group < 64; ++group) {
        const PositionCode code = kPositionCodes[group];
        for (int n = 0; n < (1 << (8 - code.length)); ++n)
            table[code.code + n] = {static_cast<std::uint8_t>(group), code.length};
    }
    return table;
}

constexpr std::array<PositionDecode, 256> kPositionDecodes = makePositionDecodes();

static_assert(kPositionCodes[5].code == 0x58 && kPositionCodes[63].code == 0xFF);
static_assert(kPositionDecodes[0x20].group == 1 && kPositionDecodes[0x20].length == 4);

} // namespace

const std::array<PositionCode, 64>& positionCodes() {
    return kPositionCodes;
}

const std::array<PositionDecode, 256>& positionDecodes() {
    return kPositionDecodes;
}

} // namespace zov::lzhuf
