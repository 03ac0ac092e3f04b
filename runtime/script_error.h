// Script errors never stop the engine: they are recorded and the "error" event is fired.
#pragma once

#include <string>
#include <string_view>

namespace zov {

class Engine;

// The five bytes that follow every field of the error record.
inline constexpr std::string_view kErrorFieldSeparator = "\x5E\xA8\x7E\x5E\x7E";

void ReportScriptError(Engine& engine, std::string_view message);

// An exception left a command or the host while it handled an event: the running event and
// every event or function nested in it end as event.end would end them, the error record
// becomes the exception's message and the script's "exception" event runs. When that event
// does not run, the engine ends with a non-zero exit status and the message on standard error.
void ReportException(Engine& engine, std::string_view message);

// A code text with its control bytes shown as "(", ")", "[", "]", " " and ".".
std::string displayCode(std::string_view code);

} // namespace zov
