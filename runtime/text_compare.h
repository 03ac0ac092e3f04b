// The comparison of texts that ignores the case of the letters A to Z.
#pragma once

#include <algorithm>
#include <string_view>

namespace zov {

inline char lowerAscii(char c) {
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c + ('a' - 'A')) : c;
}

// Negative, zero or positive as `a` sorts before, with or after `b`.
inline int compareIgnoringCase(std::string_view a, std::string_view b) {
    const std::size_t n = std::min(a.size(), b.size());
    for (std::size_t i = 0; i < n; ++i) {
        const int diff = static_cast<unsigned char>(lowerAscii(a[i])) -
                         static_cast<unsigned char>(lowerAscii(b[i]));
        if (diff != 0) return diff;
    }
    return a.size() < b.size() ? -1 : (a.size() > b.size() ? 1 : 0);
}

} // namespace zov
