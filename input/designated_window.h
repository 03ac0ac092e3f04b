// The mouse and keyboard keywords that act on one of the engine's windows: the second command
// word designates the window, the third names the keyword.
#pragma once

#include "dispatcher.h"
#include "window_keywords.h"

#include <span>

namespace zov {

// How a designation that names no window is answered.
enum class UnknownWindow {
    Report,              // always "The window index is invalid."
    ReportForKnownWords, // that error for the keywords of the table, the fallback for others
};

// Resolves the designation in the second command word and runs the keyword of the third on the
// window; a keyword the table does not hold goes to the fallback.
CommandResult onDesignatedWindow(Engine& engine, Statement& statement,
                                 std::span<const TargetEntry<StatementWindow>> keywords,
                                 UnknownWindow unknown);

} // namespace zov
