// window.N.shape.elliptic(x, y, w, h)            an ellipse in the box x, y, w, h
// window.N.shape.rect(x, y, w, h, cw, ch)        a rectangle with corner ellipses cw by ch
// window.N.shape.polygon(array)                  the polygon of the array's x, y pairs
// window.N.shape.load(file, keep image, resize, key colour)   the pixels of a picture that are
//                                                not the key colour (-1: its top-left pixel's)
// window.N.shape.from.IMAGE(x, y, w, h, dx, dy, key colour, array)   the same from the area
//                                                x, y, w, h of an image, placed at dx, dy
// window.N.image.load(file, repaint, resize)     a .bmp or .jpg picture as the back bitmap
// A window's shape is the X window's shape (the X Shape extension): outside it the window is
// neither drawn nor clickable. The shape keeps its place in the window when the window resizes.
#include "colour_runs.h"
#include "desktop.h"
#include "dispatcher.h"
#include "engine.h"
#include "eval_int.h"
#include "file_io.h"
#include "host_form.h"
#include "image_table.h"
#include "image_transforms.h"
#include "messages.h"
#include "picture_file.h"
#include "script_error.h"
#include "window_flags.h"
#include "window_keywords.h"

#include <QPainterPath>
#include <QRegion>
#include <optional>
#include <vector>

namespace zov {
namespace {

// The most a shape may be made of: rectangles and polygons, and their corners in all.
constexpr int kMaxShapePolygons = 5000;
constexpr int kMaxShapePoints = 20000;

// Where a shape comes from: an area of a bitmap placed at an offset, pixels of a key colour
// left out, and a polygon from a script array.
struct ShapeSource {
    Bitmap* bitmap = nullptr;
    QRect area;
    QPoint offset;
    int key = -1;
    std::string polygonArray;
};

// The points of the array's alternating x and y elements.
QPolygon arrayPolygon(Engine& engine, const std::string& name) {
    QPolygon polygon;
    const int number = engine.variables.find(name);
    if (number < 0) return polygon;
    const auto& elements = engine.variables[number].elements;
    for (std::size_t i = 0; i + 1 < elements.size(); i += 2)
        polygon << QPoint(EvalInt(elements[i], 0), EvalInt(elements[i + 1], 0));
    return polygon;
}

// The window's shape from the source: every run of pixels of a row that are not the key colour
// becomes a rectangle, and the polygon joins them. Nothing when there are more rectangles and
// polygon corners than a shape may have; `size` grows to cover the polygon.
std::optional<QRegion> regionOf(Engine& engine, ShapeSource& source, QSize& size) {
    std::vector<QRect> runs;
    if (source.bitmap) {
        const QImage& pixels = source.bitmap->pixels;
        const QRgb key = source.key == -1 ? pixels.pixel(source.area.topLeft())
                                          : toQRgb(static_cast<std::uint32_t>(source.key));
        runs = runsNotOfColour(pixels, source.area, key);
        const QPoint shift = source.offset - source.area.topLeft();
        for (QRect& run : runs)
            run.translate(shift);
    }
    const QPolygon polygon = arrayPolygon(engine, source.polygonArray);
    for (const QPoint& point : polygon)
        size = size.expandedTo(QSize(point.x(), point.y()));
    const int polygons = static_cast<int>(runs.size()) + (polygon.isEmpty() ? 0 : 1);
    if (polygons > kMaxShapePolygons ||
        static_cast<long long>(runs.size()) * 4 + polygon.size() > kMaxShapePoints)
        return std::nullopt;
    QRegion region = regionOfRuns(runs);
    if (!polygon.isEmpty()) region += QRegion(polygon, Qt::WindingFill);
    return region;
}

// Gives the window the shape of the source, sizing it to the shape's size when the shape would
// not fit; a shape that cannot be made leaves the window without one.
void applyShape(Engine& engine, StatementWindow& window, ShapeSource source) {
    if (source.bitmap) {
        convertBitmap(*source.bitmap, 24);
        growToCover(*source.bitmap,
                    {source.area.x(), source.area.y(), source.area.width(), source.area.height()});
        if (source.bitmap->pixels.isNull() || source.bitmap->pixels.width() == 0 ||
            source.bitmap->pixels.height() == 0)
            return;
    }
    QSize size = source.area.size();
    const std::optional<QRegion> region = regionOf(engine, source, size);
    if (!region) {
        window.form.clearMask();
        return;
    }
    const QSize needed(source.offset.x() + size.width(), source.offset.y() + size.height());
    if ((window.form.width() < needed.width() || window.form.height() < needed.height()) &&
        window.form.size() != size)
        resizeClient(window.desktop, window.index, size);
    window.form.setMask(*region);
}

QSize windowSize(const StatementWindow& window) {
    return window.form.size();
}

// The rounded-rectangle rule: the window keeps its left and top and becomes x + w by y + h;
// its shape is the rectangle x, y, w, h with corner ellipses cw by ch.
void roundedShape(StatementWindow& window, const Args& args, int cornerWidth, int cornerHeight) {
    const int x = args.integer(0, 0);
    const int y = args.integer(1, 0);
    const int w = args.integer(2, windowSize(window).width());
    const int h = args.integer(3, windowSize(window).height());
    resizeClient(window.desktop, window.index, QSize(x + w, y + h));
    QPainterPath path;
    path.addRoundedRect(QRectF(x, y, w, h), cornerWidth / 2.0, cornerHeight / 2.0);
    window.form.setMask(QRegion(path.toFillPolygon().toPolygon(), Qt::WindingFill));
    window.desktop.ensureBackBitmap(window.index);
}

CommandResult elliptic(Engine&, Statement& statement, StatementWindow& window) {
    const Args& args = statement.args;
    roundedShape(window, args, args.integer(2, windowSize(window).width()),
                 args.integer(3, windowSize(window).height()));
    return std::nullopt;
}

CommandResult rect(Engine&, Statement& statement, StatementWindow& window) {
    roundedShape(window, statement.args, statement.args.integer(4, 0),
                 statement.args.integer(5, 0));
    return std::nullopt;
}

CommandResult polygon(Engine& engine, Statement& statement, StatementWindow& window) {
    applyShape(engine, window, {nullptr, QRect(), QPoint(), -1, statement.args.text(0)});
    window.desktop.ensureBackBitmap(window.index);
    return std::nullopt;
}

CommandResult load(Engine& engine, Statement& statement, StatementWindow& window) {
    const Args& args = statement.args;
    const std::string path = scriptPath(args.text(0));
    if (!isRegularFile(path)) return std::nullopt;
    Bitmap picture{readPicture(path).convertToFormat(QImage::Format_RGB32), 24, {}};
    if (picture.pixels.isNull()) return std::nullopt;
    applyShape(engine, window,
               {&picture, picture.pixels.rect(), QPoint(), args.integer(3, -1), {}});
    if (!argumentIsZero(args, 2)) resizeClient(window.desktop, window.index, picture.pixels.size());
    window.desktop.ensureBackBitmap(window.index);
    if (!argumentIsZero(args, 1)) {
        window.slot.backBitmap = picture;
        window.desktop.repaintFromBackBitmap(window.index);
    }
    window.form.update();
    return std::nullopt;
}

CommandResult from(Engine& engine, Statement& statement, StatementWindow& window) {
    Bitmap* image = resolveImage(engine, statement.words[4]);
    if (!image) {
        ReportScriptError(engine, messages::kInvalidImage);
        return std::nullopt;
    }
    const Args& args = statement.args;
    const QSize imageSize = image->pixels.size();
    const QRect area(args.integer(0, 0), args.integer(1, 0), args.integer(2, imageSize.width()),
                     args.integer(3, imageSize.height()));
    applyShape(engine, window,
               {image, area, QPoint(args.integer(4, 0), args.integer(5, 0)), args.integer(6, -1),
                args.text(7)});
    window.desktop.ensureBackBitmap(window.index);
    return std::nullopt;
}

CommandResult imageLoad(Engine& engine, Statement& statement, StatementWindow& window) {
    const Args& args = statement.args;
    const std::string path = scriptPath(args.text(0));
    if (!isRegularFile(path)) {
        ReportScriptError(engine, messages::kCannotFindFile);
        return std::nullopt;
    }
    window.desktop.ensureBackBitmap(window.index);
    const std::string extension = lowerExtension(path);
    if (extension != ".bmp" && extension != ".jpg") {
        ReportScriptError(engine, messages::kNotAPicture);
        return std::nullopt;
    }
    const QImage picture = readPicture(path);
    if (!picture.isNull()) {
        window.slot.backBitmap.pixels = picture.convertToFormat(QImage::Format_RGB32);
        window.slot.backBitmap.depth = 24;
    }
    if (!argumentIsZero(args, 2))
        resizeClient(window.desktop, window.index, window.slot.backBitmap.pixels.size());
    if (!argumentIsZero(args, 1)) window.desktop.repaintFromBackBitmap(window.index);
    return std::nullopt;
}

constexpr TargetEntry<StatementWindow> kShapeKeywords[] = {
    {"elliptic", elliptic}, {"rect", rect}, {"polygon", polygon}, {"load", load}, {"from", from},
};
constexpr TargetEntry<StatementWindow> kImageKeywords[] = {{"load", imageLoad}};

constexpr TargetEntry<StatementWindow> kLookKeywords[] = {
    {"shape", nullptr, kShapeKeywords},
    {"image", nullptr, kImageKeywords},
    {"transparency", transparency},
};

} // namespace

std::span<const TargetEntry<StatementWindow>> windowShapeKeywords() {
    return kLookKeywords;
}

} // namespace zov
