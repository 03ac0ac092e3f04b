// Writing and showing compiled statements in tests: bytes are listed as in the compiler's
// documentation, and a mismatch is shown with the control bytes spelled out.
#pragma once

#include <cstdio>
#include <initializer_list>
#include <string>
#include <string_view>

namespace zov::test {

inline constexpr std::string_view SEP = "\x8E";
inline constexpr std::string_view OPEN = "\x8F";
inline constexpr std::string_view CLOSE = "\x90";
inline constexpr std::string_view SUB = "\x0E";
inline constexpr std::string_view END = "\x0F";
inline constexpr std::string_view COND = "\x10";

// The pieces one after the other: bytes("if", OPEN, "1", CLOSE).
inline std::string bytes(std::initializer_list<std::string_view> pieces) {
    std::string out;
    for (const std::string_view piece : pieces)
        out.append(piece);
    return out;
}

// Printable bytes stay; every other byte is shown as <XX>.
inline std::string printable(std::string_view text) {
    std::string out;
    for (const char c : text) {
        const auto byte = static_cast<unsigned char>(c);
        if (byte >= 0x20 && byte < 0x7F && c != '<') {
            out.push_back(c);
        } else {
            char hex[8];
            std::snprintf(hex, sizeof hex, "<%02X>", byte);
            out.append(hex);
        }
    }
    return out;
}

} // namespace zov::test
