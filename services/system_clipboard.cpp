// system.clipboard.clear()
// system.clipboard.get.format()    "bitmap", else "text", else "unknown"
// system.clipboard.get.text()      the whole text, empty when the clipboard holds none
// system.clipboard.set.text(text)
// system.clipboard.get.image(designation)   the clipboard's picture becomes the image's
// system.clipboard.set.image(designation)   the image's picture goes on the clipboard
#include "desktop.h"
#include "dispatcher.h"
#include "engine.h"
#include "image_table.h"
#include "messages.h"
#include "script_error.h"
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

// The surface A0 designates; "Invalid image." when it designates none.
Bitmap* designatedImage(Engine& engine) {
    Bitmap* image = resolveImage(desktopOf(engine), engine.args.text(0));
    if (!image) ReportScriptError(engine, messages::kInvalidImage);
    return image;
}

// Without a picture on the clipboard the image stays as it is.
Result getImage(Engine& engine) {
    Bitmap* image = designatedImage(engine);
    const QImage picture = clipboard().image();
    if (!image || picture.isNull()) return std::nullopt;
    image->pixels = picture.convertToFormat(QImage::Format_RGB32);
    image->depth = 24;
    return std::nullopt;
}

Result setImage(Engine& engine) {
    const Bitmap* image = designatedImage(engine);
    if (image && !image->pixels.isNull()) clipboard().setImage(image->pixels);
    return std::nullopt;
}

constexpr CommandEntry kGetKeywords[] = {
    {"format", format},
    {"image", getImage},
    {"text", getText},
};

constexpr CommandEntry kSetKeywords[] = {
    {"image", setImage},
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
