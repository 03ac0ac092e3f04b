/*
 * Wraps variable references in sub-expression bytes. wrapReferences walks the text and tracks
 * quoted text. Each "&" outside quotes hands off to appendReference, which calls appendIndex for
 * every "[". wrapTarget trims a final "]" before calling wrapReferences.
 */
#include "reference_wrapping.h"

#include "control_bytes.h"
#include "source_bytes.h"

#include <cstddef>

namespace zov::source {

namespace {

bool isNameByte(char c) {
    // Only lower-case letters count, so an upper-case letter ends a name.
    return (c >= 'a' && c <= 'z') || isDigit(c) || c == '_' || c == ':' || c == '@';
}

// Copies an index "[...]" up to its "]", wrapping each "&name" inside it.
void appendIndex(std::string& out, std::string_view text, std::size_t& pos) {
    out.push_back(text[pos++]); // "["
    // An index that never closes runs to the end of the text.
    while (pos < text.size() && text[pos] != ']') {
        if (text[pos] != '&') {
            out.push_back(text[pos++]);
            continue;
        }
        out.push_back(bytes::kSubOpen);
        out.push_back(text[pos++]);
        // Inside an index, a following "&" stays in the same wrapping, so "[&i&j]" wraps "&i&j"
        // once.
        while (pos < text.size() && (isNameByte(text[pos]) || text[pos] == '&'))
            out.push_back(text[pos++]);
        out.push_back(bytes::kSubClose);
    }
    if (pos < text.size()) out.push_back(text[pos++]); // "]"
}

// Wraps the reference whose "&" is at `pos`.
void appendReference(std::string& out, std::string_view text, std::size_t& pos) {
    out.push_back(bytes::kSubOpen);
    out.push_back(text[pos++]);
    while (pos < text.size()) {
        const char c = text[pos];
        if (c == '[') {
            appendIndex(out, text, pos);
        } else if (c == '&') {
            // Outside an index, a further "&" closes one wrapping and opens the next: "&a&b" gives
            // 0x0E "&a" 0x0F 0x0E "&b" 0x0F.
            out.push_back(bytes::kSubClose);
            out.push_back(bytes::kSubOpen);
            out.push_back(text[pos++]);
        } else if (isNameByte(c) || c == ']') {
            out.push_back(text[pos++]);
        } else {
            break;
        }
    }
    out.push_back(bytes::kSubClose);
}

} // namespace

std::string wrapReferences(std::string_view text) {
    std::string out;
    out.reserve(text.size() + 8);
    bool quoted = false;
    std::size_t pos = 0;
    while (pos < text.size()) {
        const char c = text[pos];
        // The quote test reads the input text, not `out`.
        if (c == '"' && (pos == 0 || text[pos - 1] != '\'')) quoted = !quoted;
        if (c == '&' && !quoted) {
            appendReference(out, text, pos);
            continue;
        }
        out.push_back(c);
        ++pos;
    }
    return out;
}

std::string wrapTarget(std::string_view name) {
    // For "list[&i]", the "]" is removed, "list[" stays plain, "&i" is wrapped, and "]" is
    // appended after the closing byte. Without the trim, the "]" would be taken into the wrapping.
    if (name.empty() || name.back() != ']') return wrapReferences(name);
    name.remove_suffix(1);
    return wrapReferences(name) + ']';
}

} // namespace zov::source
