/*
 * Turns a path named by a script into a Qt icon, or reports a script error when no regular file is
 * there.
 */
#include "script_icon.h"

#include "messages.h"
#include "qt_text.h"
#include "script_error.h"

#include <algorithm>
#include <filesystem>

namespace zov {

std::optional<QIcon> loadScriptIcon(Engine& engine, std::string path) {
    std::replace(path.begin(), path.end(), '\\', '/');
    std::error_code error;
    // With the error_code overload a failed check returns false instead of throwing, so it is
    // reported as a missing file.
    if (!std::filesystem::is_regular_file(path, error)) {
        ReportScriptError(engine, messages::kCannotBeFound);
        return std::nullopt;
    }
    return QIcon(qtText(path));
}

} // namespace zov
