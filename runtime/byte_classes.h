// What a byte means to the fast paths of the run loop, one table lookup a byte: whether the
// general path would substitute or split at it, whether it keeps a text from reading as
// arithmetic, whether it makes a name an element.
#pragma once

#include "control_bytes.h"

#include <array>
#include <string_view>

namespace zov {

enum ByteClass : unsigned char {
    kPlain = 0,
    kStructural = 1, // substituted or split by the general path
    kWord = 2,       // keeps a text from reading as arithmetic (see IsNumberExpression)
    kBracket = 4,    // makes a name an element
};

inline constexpr std::array<unsigned char, 256> kByteClasses = [] {
    std::array<unsigned char, 256> classes{};
    for (auto& c : classes)
        c = kWord;
    for (char c = '0'; c <= '9'; ++c)
        classes[static_cast<unsigned char>(c)] = kPlain;
    for (const char c : {'+', '-', '*', '/'})
        classes[static_cast<unsigned char>(c)] = kPlain;
    for (const char c :
         {bytes::kSubOpen, bytes::kSubClose, bytes::kSeparator, bytes::kOpen, bytes::kClose})
        classes[static_cast<unsigned char>(c)] = kStructural;
    classes['['] = kWord | kBracket;
    classes[']'] = kWord | kBracket;
    return classes;
}();

inline unsigned char classOf(char c) {
    return kByteClasses[static_cast<unsigned char>(c)];
}

// The classes of all the bytes of `text` together.
inline unsigned char classesOf(std::string_view text) {
    unsigned char classes = 0;
    for (const char c : text)
        classes |= classOf(c);
    return classes;
}

// A name that reads and assigns element 0 of the variable so named, without any error.
inline bool isPlainName(std::string_view name) {
    return !name.empty() && name[0] != '_' && (classesOf(name) & (kStructural | kBracket)) == 0;
}

} // namespace zov
