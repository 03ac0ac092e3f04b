// Inputs of the codec's golden files, made by a fixed generator so that only the compressed
// files need to be stored. The golden files were made by the published LZHUF algorithm with the
// look-ahead of 15 and the 0x1F header; the codec must reproduce them byte for byte.
#pragma once

#include <cstdint>
#include <string>

namespace zov::golden {

class XorShift {
public:
    explicit XorShift(std::uint32_t seed) : state_(seed) {}
    std::uint32_t next() {
        state_ ^= state_ << 13;
        state_ ^= state_ >> 17;
        state_ ^= state_ << 5;
        return state_;
    }

private:
    std::uint32_t state_;
};

// Words of two to four syllables in lines: many short matches, enough symbols for the tree to
// be rebuilt with halved counts several times.
inline std::string text(std::size_t size) {
    static const char* const kSyllables[] = {"ta", "ko", "ri", "men", "sa",  "lu", "ve", "dor",
                                             "ni", "pa", "qu", "es",  "tho", "ba", "il", "um"};
    XorShift random(7);
    std::string words[300];
    for (std::string& word : words)
        for (std::uint32_t n = 2 + random.next() % 3; n > 0; --n)
            word += kSyllables[random.next() % 16];
    std::string out;
    while (out.size() < size) {
        out += words[random.next() % 300];
        out += random.next() % 11 == 0 ? '\n' : ' ';
    }
    out.resize(size);
    return out;
}

// Bytes leaning towards small values: mostly literals, every byte value present, a deep tree.
inline std::string skewed(std::size_t size) {
    XorShift random(11);
    std::string out;
    for (std::size_t i = 0; i < size; ++i)
        out.push_back(static_cast<char>(random.next() & random.next() & 0xFF));
    return out;
}

// Runs of 1 to 40 equal bytes: matches of every length at the nearest positions.
inline std::string runs(std::size_t size) {
    XorShift random(13);
    std::string out;
    while (out.size() < size) {
        // The byte is drawn before the length (two draws in one call would be unordered).
        const char byte = static_cast<char>('a' + random.next() % 6);
        out.append(1 + random.next() % 40, byte);
    }
    out.resize(size);
    return out;
}

} // namespace zov::golden
