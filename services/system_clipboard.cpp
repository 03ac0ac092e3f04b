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
#include "qt_text.h"
#include "script_error.h"
#include "system_keywords.h"
#include "window_keywords.h"

#include <QApplication>
#include <QClipboard>
#include <QMimeData>

namespace zov {
namespace {

QClipboard& clipboard() {
    return *QGuiApplication::clipboard();
}

CommandResult clear(Engine&, Statement&) {
    clipboard().clear();
    return std::nullopt;
}

CommandResult format(Engine&, Statement&) {
    const QMimeData* data = clipboard().mimeData();
    if (data && data->hasImage()) return "bitmap";
    if (data && data->hasText()) return "text";
    return "unknown";
}

CommandResult getText(Engine&, Statement&) {
    return clipboard().text().toLocal8Bit().toStdString();
}

CommandResult setText(Engine&, Statement& statement) {
    clipboard().setText(qtText(statement.args.text(0)));
    return std::nullopt;
}

// The surface A0 designates; "Invalid image." when it designates none.
Bitmap* designatedImage(Engine& engine, Statement& statement) {
    Bitmap* image = resolveImage(engine, statement.args.text(0));
    if (!image) ReportScriptError(engine, messages::kInvalidImage);
    return image;
}

// Without a picture on the clipboard the image stays as it is.
CommandResult getImage(Engine& engine, Statement& statement) {
    Bitmap* image = designatedImage(engine, statement);
    const QImage picture = clipboard().image();
    if (!image || picture.isNull()) return std::nullopt;
    image->pixels = picture.convertToFormat(QImage::Format_RGB32);
    image->depth = 24;
    return std::nullopt;
}

CommandResult setImage(Engine& engine, Statement& statement) {
    const Bitmap* image = designatedImage(engine, statement);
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

constexpr CommandEntry kClipboardKeywords[] = {
    {"clear", clear},
    {"get", nullptr, kGetKeywords},
    {"set", nullptr, kSetKeywords},
};

} // namespace

CommandResult systemClipboard(Engine& engine, Statement& statement) {
    return dispatchSubCommand(engine, statement, kClipboardKeywords, 2);
}

} // namespace zov
