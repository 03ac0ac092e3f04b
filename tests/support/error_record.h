// Reading the script error record in tests: its five fields, each followed by the separator.
#pragma once

#include "script_error.h"

#include <string>
#include <string_view>
#include <vector>

namespace zov::testing {

inline std::vector<std::string> errorRecordFields(std::string_view record) {
    std::vector<std::string> fields;
    for (std::size_t at; (at = record.find(kErrorFieldSeparator)) != std::string_view::npos;) {
        fields.emplace_back(record.substr(0, at));
        record.remove_prefix(at + kErrorFieldSeparator.size());
    }
    return fields;
}

// The message field, empty when no error was recorded.
inline std::string errorRecordMessage(std::string_view record) {
    const auto fields = errorRecordFields(record);
    return fields.size() == 5 ? fields[2] : std::string();
}

} // namespace zov::testing
