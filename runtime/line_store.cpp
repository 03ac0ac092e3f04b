#include "line_store.h"

namespace zov {

void LineStore::clear() {
    text_.clear();
    text_.shrink_to_fit();
    ends_.clear();
    ends_.shrink_to_fit();
}

void LineStore::reserve(std::size_t bytes, std::size_t lines) {
    text_.reserve(text_.size() + bytes);
    ends_.reserve(ends_.size() + lines);
}

void LineStore::append(std::string_view line) {
    text_.append(line);
    ends_.push_back(static_cast<std::uint32_t>(text_.size()));
}

CodeLine LineStore::operator[](int number) const {
    const auto index = static_cast<std::size_t>(number);
    const std::size_t start = index == 0 ? 0 : ends_[index - 1];
    return parseCodeLine(std::string_view(text_).substr(start, ends_[index] - start));
}

CodeLine parseCodeLine(std::string_view line) {
    CodeLine result;
    if (!line.empty() && line[0] == '&') {
        const std::size_t equals = line.find('=');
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
    return result;
}

void invertBytes(std::string& data) {
    for (char& c : data)
        c = static_cast<char>(~static_cast<unsigned char>(c));
}

} // namespace zov
