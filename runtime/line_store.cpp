#include "line_store.h"

namespace zov {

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
