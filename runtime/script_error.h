// Script errors never stop the engine: they are recorded and the "error" event is fired.
#pragma once

#include <string>
#include <string_view>

namespace zov {

class Engine;

// The five bytes that follow every field of the error record.
inline constexpr std::string_view kErrorFieldSeparator = "\x5E\xA8\x7E\x5E\x7E";

void ReportScriptError(Engine& engine, std::string_view message);

// A code text with its control bytes shown as "(", ")", "[", "]", " " and ".".
std::string displayCode(std::string_view code);

} // namespace zov
