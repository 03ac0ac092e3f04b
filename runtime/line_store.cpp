/*
 * Parses each appended line once and stores its bytes in one shared buffer, recording where the
 * line ends and where its code starts, with the in-place-append and malformed flags in the top
 * bits of those offsets. This lets operator[] rebuild a CodeLine without parsing again. Prepared
 * forms hold views into the buffer, so they are dropped whenever the text changes.
 */
#include "line_store.h"

#include "text_append.h"

namespace zov {

void LineStore::clear() {
    text_.clear();
    // shrink_to_fit gives the memory back, so a store cleared before another load does not keep
    // the old capacity.
    text_.shrink_to_fit();
    bounds_.clear();
    bounds_.shrink_to_fit();
    forgetPrepared();
}

void LineStore::forgetPrepared() {
    preparedIndex_.clear();
    preparedIndex_.shrink_to_fit();
    prepared_.clear();
    prepared_.shrink_to_fit();
}

void LineStore::reserve(std::size_t bytes, std::size_t lines) {
    // The room asked for is added to what is already held, so it suits a store that is not empty.
    text_.reserve(text_.size() + bytes);
    bounds_.reserve(bounds_.size() + lines);
}

void LineStore::append(std::string_view line) {
    if (!preparedIndex_.empty()) forgetPrepared(); // they view the text, which may move
    const CodeLine parsed = parseCodeLine(line);
    // Example: "&x=go" appended at offset 100 has its code 3 bytes in, so codeStart is 103 and end
    // is 105; operator[] then reads the target from 101 for 1 byte, "x".
    const auto codeStart = static_cast<std::uint32_t>(text_.size()) +
                           static_cast<std::uint32_t>(parsed.code.data() - line.data());
    text_.append(line);
    bounds_.push_back(
        {static_cast<std::uint32_t>(text_.size()) | (parsed.appendsInPlace ? kFlagBit : 0),
         codeStart | (parsed.malformed ? kFlagBit : 0)});
}

CodeLine parseCodeLine(std::string_view line) {
    CodeLine result;
    if (!line.empty() && line[0] == '&') {
        const std::size_t equals = line.find('=');
        // Without "=" the whole line is code and codeStart equals the line start, so operator[]
        // gives no target.
        if (equals == std::string_view::npos) {
            result.code = line;
            result.malformed = true;
            return result;
        }
        result.target = line.substr(1, equals - 1);
        result.code = line.substr(equals + 1);
    } else {
        result.code = line;
    }
    result.malformed = result.malformed || line.size() > kMaxCodeLineLength;
    // A malformed line never gets the in-place flag.
    result.appendsInPlace = !result.malformed && mayAppendInPlace(result.target, result.code);
    return result;
}

void invertBytes(std::string& data) {
    // Inverting twice gives back the original bytes.
    for (char& c : data)
        c = static_cast<char>(~static_cast<unsigned char>(c));
}

} // namespace zov
