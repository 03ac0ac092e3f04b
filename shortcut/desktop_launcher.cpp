#include "desktop_launcher.h"

#include <QFile>
#include <QSaveFile>
#include <QString>

namespace zov {
namespace {

// The escapes of every string value: a line break or a tab would end or split the value.
std::string escapeValue(std::string_view value) {
    std::string escaped;
    for (const char c : value) {
        switch (c) {
        case '\\':
            escaped += "\\\\";
            break;
        case '\n':
            escaped += "\\n";
            break;
        case '\t':
            escaped += "\\t";
            break;
        case '\r':
            escaped += "\\r";
            break;
        default:
            escaped += c;
        }
    }
    return escaped;
}

// One argument of the Exec key: "%" doubled, since "%f" and its kind are field codes; quoted
// when it holds a character the launcher would read as syntax, with the four characters that
// stay special inside quotes escaped.
std::string execArgument(std::string_view argument) {
    constexpr std::string_view kReserved = " \t\n\"'\\><~|&;$*?#()`";
    constexpr std::string_view kEscapedInQuotes = "\"`$\\";
    std::string text;
    for (const char c : argument) {
        if (c == '%')
            text += "%%";
        else
            text += c;
    }
    if (!text.empty() && text.find_first_of(kReserved) == std::string::npos) return text;
    std::string quoted = "\"";
    for (const char c : text) {
        if (kEscapedInQuotes.find(c) != std::string_view::npos) quoted += '\\';
        quoted += c;
    }
    return quoted + '"';
}

} // namespace

std::string launcherText(const DesktopLauncher& launcher) {
    std::string exec;
    for (const std::string& argument : launcher.exec)
        exec += (exec.empty() ? "" : " ") + execArgument(argument);
    std::string text = "[Desktop Entry]\nType=Application\nVersion=1.0\n";
    text += "Name=" + escapeValue(launcher.name) + "\n";
    if (!launcher.comment.empty()) text += "Comment=" + escapeValue(launcher.comment) + "\n";
    text += "Exec=" + escapeValue(exec) + "\n";
    if (!launcher.icon.empty()) text += "Icon=" + escapeValue(launcher.icon) + "\n";
    if (!launcher.workingFolder.empty())
        text += "Path=" + escapeValue(launcher.workingFolder) + "\n";
    text += "Terminal=false\n";
    return text;
}

bool writeLauncher(const std::string& path, const std::string& text) {
    QSaveFile file(QString::fromLocal8Bit(path));
    if (!file.open(QIODevice::WriteOnly)) return false;
    file.write(text.data(), static_cast<qint64>(text.size()));
    if (!file.commit()) return false;
    QFile::setPermissions(file.fileName(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner |
                                               QFile::ReadGroup | QFile::ExeGroup |
                                               QFile::ReadOther | QFile::ExeOther);
    return true;
}

} // namespace zov
