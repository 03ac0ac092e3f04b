// draw.W.paint()                    shows the whole back bitmap of window W ("m" or 0 to 254)
// draw.W.paint(x, y, w, h, bx, by, bw, bh)   shows back bitmap area bx, by, bw, bh in x, y, w, h
// draw.T.getpixel(x, y, x2, y2, ...)   colours of up to six pixels, joined by "^^"
// draw.T.setpixel(x, y, colour)     draw.T.copymode(name)   the raster operation of plain copies
// draw.T.width(w)  .height(h)  .size(w, h)   without an argument width and height read the size
// draw.T.pixelformat(bits)          1, 4, 8, 15, 16, 24 or 32 bits per pixel
#include "desktop.h"
#include "draw_keywords.h"
#include "engine.h"
#include "eval_int.h"
#include "host_form.h"
#include "messages.h"
#include "pixel_depth.h"
#include "raster_operations.h"
#include "script_error.h"

namespace zov {
namespace {

// Pixels outside the bitmap read as this colour, which no pixel has.
constexpr std::int64_t kNoColour = -1;

CommandResult paint(Engine& engine, Statement& statement, Bitmap&) {
    Desktop& desktop = desktopOf(engine);
    const std::string& word = statement.words[1];
    const int index = word.starts_with('m') ? 0 : EvalInt(word, -1);
    if (!desktop.inUse(index)) {
        ReportScriptError(engine, messages::kInvalidWindowIndex);
        return std::nullopt;
    }
    const Args& args = statement.args;
    if (args.text(0).empty()) {
        desktop.repaintFromBackBitmap(index);
        return std::nullopt;
    }
    TzovEngineWin& form = *desktop.table[static_cast<std::size_t>(index)].form;
    const int x = args.integer(0, 0);
    const int y = args.integer(1, 0);
    const int w = args.integer(2, form.width() - x);
    const int h = args.integer(3, form.height() - y);
    const QRect source(args.integer(4, x), args.integer(5, y), args.integer(6, w),
                       args.integer(7, h));
    form.showBackBitmapArea(QRect(x, y, w, h), source);
    return std::nullopt;
}

std::int64_t pixelColour(const Bitmap& bitmap, int x, int y) {
    if (!bitmap.pixels.valid(x, y)) return kNoColour;
    return fromQRgb(bitmap.pixels.pixel(x, y));
}

CommandResult getPixel(Engine&, Statement& statement, Bitmap& target) {
    const Args& args = statement.args;
    std::string colours =
        std::to_string(pixelColour(target, args.integer(0, 0), args.integer(1, 0)));
    for (std::size_t x = 2; x + 1 < kArgCount; x += 2) {
        if (args.text(x).empty()) continue;
        colours += "^^";
        colours += std::to_string(pixelColour(target, args.integer(x, 0), args.integer(x + 1, 0)));
    }
    return colours;
}

CommandResult setPixel(Engine&, Statement& statement, Bitmap& target) {
    const Args& args = statement.args;
    const int x = args.integer(0, 0);
    const int y = args.integer(1, 0);
    if (target.pixels.valid(x, y))
        target.pixels.setPixel(x, y, toQRgb(static_cast<std::uint32_t>(args.integer(2, 0))));
    return std::nullopt;
}

CommandResult copyMode(Engine&, Statement& statement, Bitmap& target) {
    if (const auto operation = rasterOperationNamed(statement.args.text(0)))
        target.canvas.copyMode = *operation;
    return std::nullopt;
}

// Gives the bitmap exactly this size: the part that still fits stays, new area is added as
// growing adds it. A bitmap without width or without height is empty (0 by 0).
void resizeBitmap(Bitmap& bitmap, int width, int height) {
    QImage& pixels = bitmap.pixels;
    if (width <= 0 || height <= 0) {
        pixels = QImage();
        return;
    }
    if (width < pixels.width() || height < pixels.height())
        pixels =
            pixels.copy(0, 0, std::min(width, pixels.width()), std::min(height, pixels.height()));
    growBitmap(bitmap, width, height);
}

CommandResult width(Engine&, Statement& statement, Bitmap& target) {
    if (statement.args.text(0).empty()) return IntToText(target.pixels.width());
    resizeBitmap(target, statement.args.integer(0, 0), target.pixels.height());
    return std::nullopt;
}

CommandResult height(Engine&, Statement& statement, Bitmap& target) {
    if (statement.args.text(0).empty()) return IntToText(target.pixels.height());
    resizeBitmap(target, target.pixels.width(), statement.args.integer(0, 0));
    return std::nullopt;
}

CommandResult size(Engine&, Statement& statement, Bitmap& target) {
    resizeBitmap(target, statement.args.integer(0, 0), statement.args.integer(1, 0));
    return std::nullopt;
}

CommandResult pixelFormat(Engine&, Statement& statement, Bitmap& target) {
    const int depth = statement.args.integer(0, -1);
    if (isPixelDepth(depth)) setPixelDepth(target, depth);
    return std::nullopt;
}

constexpr TargetEntry<Bitmap> kPixelKeywords[] = {
    {"paint", paint}, {"getpixel", getPixel}, {"setpixel", setPixel}, {"copymode", copyMode},
    {"width", width}, {"height", height},     {"size", size},         {"pixelformat", pixelFormat},
};

} // namespace

std::span<const TargetEntry<Bitmap>> drawPixelKeywords() {
    return kPixelKeywords;
}

} // namespace zov
