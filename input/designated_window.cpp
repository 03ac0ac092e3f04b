/*
 * Looks up the window named by the statement's second word and dispatches the third word through
 * the keyword table with that window as the target; when the lookup fails, the answer depends on
 * the policy and on whether the table knows the keyword.
 */
#include "designated_window.h"

#include "desktop.h"
#include "engine.h"
#include "messages.h"
#include "script_error.h"

#include <algorithm>

namespace zov {

CommandResult onDesignatedWindow(Engine& engine, Statement& statement,
                                 std::span<const TargetEntry<StatementWindow>> keywords,
                                 UnknownWindow unknown) {
    Desktop& desktop = desktopOf(engine);
    const int index = desktop.resolveWindow(statement.words[1]);
    if (index < 0) {
        const bool known = std::any_of(keywords.begin(), keywords.end(), [&](const auto& entry) {
            return entry.keyword == statement.words[2];
        });
        // Under ReportForKnownWords, a keyword missing from the table goes to the fallback even
        // though the window is unknown.
        if (unknown == UnknownWindow::ReportForKnownWords && !known)
            return Fallback(engine, statement);
        ReportScriptError(engine, messages::kInvalidWindowIndex);
        return std::nullopt;
    }
    WindowSlot& slot = desktop.table[static_cast<std::size_t>(index)];
    StatementWindow window{desktop, index, slot, *slot.form};
    return dispatchOnTarget(engine, statement, window, {keywords});
}

} // namespace zov
