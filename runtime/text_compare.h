// The comparison of texts that ignores the case of the letters A to Z.
#pragma once

#include <algorithm>
#include <string_view>

namespace zov {

// Negative, zero or positive as `a` sorts before, with or after `b`.
inline int compareIgnoringCase(std::string_view a, std::string_view b) {
    auto lower = [](char c) {
        const auto u = static_cast<unsigned char>(c);
        return u >= 'A' && u <= 'Z' ? u + 32 : u;
    };
    const std::size_t n = std::min(a.size(), b.size());
    for (std::size_t i = 0; i < n; ++i) {
        const int diff = static_cast<int>(lower(a[i])) - static_cast<int>(lower(b[i]));
        if (diff != 0) return diff;
    }
    return a.size() < b.size() ? -1 : (a.size() > b.size() ? 1 : 0);
}

} // namespace zov
