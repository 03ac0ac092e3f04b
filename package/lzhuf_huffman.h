// The adaptive Huffman model of the LZHUF codec, shared by the encoder and the decoder, and the
// fixed tables of the match positions. The model is the published one: the exact order of
// nodes after every update decides the codes, so encoder and decoder must update it identically.
#pragma once

#include <array>
#include <cstdint>

namespace zov::lzhuf {

inline constexpr int kRingSize = 4096;
inline constexpr int kLookAhead = 15; // the longest match
inline constexpr int kThreshold = 2;  // matches longer than this are coded as matches
inline constexpr int kSymbols = 256 - kThreshold + kLookAhead; // 269: bytes, then lengths 3..15
inline constexpr int kNodes = 2 * kSymbols - 1;                // 537
inline constexpr int kRoot = kNodes - 1;
inline constexpr int kMaxFrequency = 0x8000;

// A code: `length` bits, sent from the most significant of them (the root's choice) down.
struct Code {
    std::uint32_t bits;
    int length;
};

class HuffmanModel {
public:
    HuffmanModel();

    // The path from the root to `symbol`'s leaf. Paths may be longer than 16 bits.
    Code code(int symbol) const;

    // The first of the two children of `node` (the second follows it), or kNodes + symbol
    // when `node` is a leaf.
    int children(int node) const { return son_[node]; }

    // Counts one more occurrence of `symbol` and restores the order of the nodes.
    void update(int symbol);

private:
    void rebuild();
    // The last node after `node` whose frequency is below `frequency`.
    int lastBelow(int node, std::uint32_t frequency) const;

    // freq_[kNodes] is a sentinel larger than any count.
    std::array<std::uint32_t, kNodes + 1> freq_{};
    // Parent of every node; entries from kNodes on give the node holding each symbol's leaf.
    std::array<int, kNodes + kSymbols> parent_{};
    // Children of an inner node are son_[n] and son_[n] + 1; a leaf holds kNodes + symbol.
    std::array<int, kNodes> son_{};
};

// The upper 6 bits of a match position are coded with these fixed prefix codes.
struct PositionCode {
    std::uint8_t code;   // left-aligned in the byte
    std::uint8_t length; // 3 to 8 bits
};

struct PositionDecode {
    std::uint8_t group;  // the upper 6 bits of the position
    std::uint8_t length; // the length of the code starting with this byte
};

const std::array<PositionCode, 64>& positionCodes();
const std::array<PositionDecode, 256>& positionDecodes();

} // namespace zov::lzhuf
