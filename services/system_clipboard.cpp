// system.clipboard.clear()
// system.clipboard.get.format()    "bitmap", else "text", else "unknown"
// system.clipboard.get.text()      the whole text, empty when the clipboard holds none
// system.clipboard.set.text(text)
#include "desktop.h"
#include "dispatcher.h"
#include "engine.h"
#include "system_keywords.h"
#include "window_keywords.h"

#include <QApplication>
#include <QClipboard>
#include <QMimeData>

namespace zov {
namespace {

using Result = std::optional<std::string>;

QClipboard& clipboard() {
    return *QGuiApplication::clipboard();
}

Result clear(Engine&) {
    clipboard().clear();
    return std::nullopt;
}

Result format(Engine&) {
    const QMimeData* data = clipboard().mimeData();
    if (data && data->hasImage()) return "bitmap";
    if (data && data->hasText()) return "text";
    return "unknown";
}

Result getText(Engine&) {
    return clipboard().text().toLocal8Bit().toStdString();
}

Result setText(Engine& engine) {
    clipboard().setText(qtText(engine.args.text(0)));
    return std::nullopt;
}

constexpr CommandEntry kGetKeywords[] = {
    {"format", format},
    {"text", getText},
};

constexpr CommandEntry kSetKeywords[] = {
    {"text", setText},
};

Result get(Engine& engine) {
    return dispatchSubCommand(engine, kGetKeywords, 3);
}

Result set(Engine& engine) {
    return dispatchSubCommand(engine, kSetKeywords, 3);
}

constexpr CommandEntry kClipboardKeywords[] = {
    {"clear", clear},
    {"get", get},
    {"set", set},
};

} // namespace

std::optional<std::string> systemClipboard(Engine& engine) {
    return dispatchSubCommand(engine, kClipboardKeywords, 2);
}

} // namespace zov
