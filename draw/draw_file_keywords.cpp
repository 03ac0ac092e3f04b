// draw.T.load(file, x, y)            a .bmp or .jpg picture drawn at x, y: "width^^height"
// draw.T.load(file.ico, x, y, w, h)  an icon at the size asked for: its width
// draw.T.save(file.bmp, depth)       depth 1, 4, 8, 15, 16, 24, 32 or "high" (the bitmap's own)
// draw.T.save(file.jpg, quality, grey)   "success", or "toolarge" when it cannot be written
#include "bmp_file.h"
#include "draw_keywords.h"
#include "engine.h"
#include "file_io.h"
#include "eval_int.h"
#include "image_table.h"
#include "jpeg_file.h"
#include "messages.h"
#include "picture_file.h"
#include "pixel_depth.h"
#include "qt_text.h"
#include "script_error.h"

#include <QElapsedTimer>
#include <QImageReader>
#include <QPainter>
#include <QSaveFile>
#include <QThread>
#include <algorithm>
#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <filesystem>

namespace zov {
namespace {

// How long `save` waits for the file it wrote to become readable.
constexpr int kSaveWaitMs = 2000;
constexpr int kSaveWaitStepMs = 20;

// The icon image closest to the size asked for, scaled to it.
QImage readIcon(const std::string& path, int width, int height) {
    QImageReader reader(qtText(path), "ico");
    QImage best;
    do {
        QImage image = reader.read();
        if (image.isNull()) break;
        const auto distance = [&](const QImage& candidate) {
            return std::abs(candidate.width() - width) + std::abs(candidate.height() - height);
        };
        if (best.isNull() || distance(image) < distance(best)) best = image;
    } while (reader.jumpToNextImage());
    if (best.isNull() || best.size() == QSize(width, height)) return best;
    return best.scaled(width, height, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
}

CommandResult loadIcon(Engine& engine, Statement& statement, Bitmap& target,
                       const std::string& path) {
    const Args& args = statement.args;
    const QImage icon = readIcon(path, args.integer(3, 32), args.integer(4, 32));
    if (icon.isNull()) {
        ReportScriptError(engine, std::string(messages::kImageNotLoaded) + args.text(0));
        return std::nullopt;
    }
    if (!target.pixels.isNull())
        QPainter(&target.pixels).drawImage(args.integer(1, 0), args.integer(2, 0), icon);
    return IntToText(icon.width());
}

CommandResult loadPicture(Engine& engine, Statement& statement, Bitmap& target,
                          const QImage& read) {
    const Args& args = statement.args;
    if (read.isNull()) {
        ReportScriptError(engine, std::string(messages::kImageNotLoaded) + args.text(0));
        return std::nullopt;
    }
    const QImage picture = read.convertToFormat(QImage::Format_RGB32);
    const int x = args.integer(1, 0);
    const int y = args.integer(2, 0);
    growToCover(target, {x, y, picture.width(), picture.height()});
    if (!target.pixels.isNull()) QPainter(&target.pixels).drawImage(x, y, picture);
    target.depth = 24;
    return IntToText(picture.width()) + "^^" + IntToText(picture.height());
}

CommandResult load(Engine& engine, Statement& statement, Bitmap& target) {
    const std::string& name = statement.args.text(0);
    const std::string path = scriptPath(name);
    const std::string extension = lowerExtension(path);
    if (extension != ".ico" && extension != ".bmp" && extension != ".jpg") return "0^^0";
    if (name.empty() || !isRegularFile(path)) {
        ReportScriptError(engine, std::string(messages::kImageNotFound) + name);
        return std::nullopt;
    }
    if (extension == ".ico") return loadIcon(engine, statement, target, path);
    return loadPicture(engine, statement, target, readPicture(path));
}

// Replaces the file as a whole: the bytes go to a file beside it, renamed over it when all
// are written, so that no reader ever sees half a picture.
bool writeWhole(const std::string& path, const QByteArray& bytes) {
    if (bytes.isEmpty()) return false;
    QSaveFile file(qtText(path));
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size() && file.commit();
}

// The depth a bitmap file is written at: the bitmap's own for "high", a valid number as given,
// 32 bits otherwise.
int savedDepth(const Args& args, const Bitmap& bitmap) {
    if (args.text(1) == "high") return bitmap.depth;
    const int depth = args.integer(1, -1);
    return isPixelDepth(depth) ? depth : 32;
}

// libjpeg takes the quality as a byte: its low byte counts, and 0 would be no quality at all.
int jpegQuality(const Args& args) {
    int quality = args.integer(1, 80) & 0xFF;
    if (quality == 0) quality = 1;
    return std::min(quality, 100);
}

bool waitUntilReadable(const std::string& path) {
    QElapsedTimer clock;
    clock.start();
    for (;;) {
        if (std::FILE* file = std::fopen(path.c_str(), "rb")) {
            std::fclose(file);
            return true;
        }
        if (clock.elapsed() >= kSaveWaitMs) return false;
        QThread::msleep(kSaveWaitStepMs);
    }
}

CommandResult save(Engine&, Statement& statement, Bitmap& target) {
    const Args& args = statement.args;
    const std::string path = scriptPath(args.text(0));
    const std::string extension = lowerExtension(path);
    bool written = true;
    if (extension == ".bmp")
        written = writeWhole(path, encodeBmp(target.pixels, savedDepth(args, target)));
    else if (extension == ".jpg")
        written = writeWhole(path, encodeJpeg(target.pixels, jpegQuality(args), args.flag(2)));
    if (!written || !waitUntilReadable(path)) return "toolarge";
    return "success";
}

constexpr TargetEntry<Bitmap> kFileKeywords[] = {
    {"load", load},
    {"save", save},
};

} // namespace

std::span<const TargetEntry<Bitmap>> drawFileKeywords() {
    return kFileKeywords;
}

} // namespace zov
