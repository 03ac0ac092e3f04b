// draw.T.line(x0, y0, x1, y1, width, colour)        from the pen's position when x0 is empty
// draw.T.rect(x, y, w, h, colour, width, opacity, cornerw, cornerh)
// draw.T.ellipse(x, y, w, h, colour, width, opacity)
// draw.T.polygon(x, y, array, colour, width, scale)  the array holds x, y, x, y... (percent scale)
// A pen width of 0 fills the shape; any other width draws its outline only. An opacity other
// than 100 blends the shape into the surface.
#include "draw_canvas.h"
#include "draw_keywords.h"
#include "engine.h"
#include "eval_int.h"
#include "image_table.h"

#include <climits>

namespace zov {
namespace {

// Coordinates beyond this lie far outside any bitmap; keeping them here keeps sums exact.
constexpr std::int64_t kCoordinateLimit = 1 << 24;

enum class Shape { rectangle, ellipse };

struct ShapeArguments {
    int x, y, w, h, colour, penWidth, opacity;
    bool corners; // corner sizes given
    int cornerWidth, cornerHeight;
};

ShapeArguments readShape(const Args& args) {
    return {args.integer(0, 0), args.integer(1, 0), args.integer(2, 50),  args.integer(3, 50),
            args.integer(4, 0), args.integer(5, 0), args.integer(6, 100), !args.text(7).empty(),
            args.integer(7, 0), args.integer(8, 0)};
}

// The outline of the shape from (left, top) to (right, bottom) with the canvas pen and brush.
void drawShape(Bitmap& bitmap, Shape shape, int left, int top, int right, int bottom,
               const ShapeArguments& drawing) {
    if (right <= left || bottom <= top || bitmap.pixels.isNull()) return;
    CanvasPainter painter(bitmap);
    const QRect area = shapeRect(left, top, right, bottom);
    if (shape == Shape::ellipse)
        painter.drawEllipse(area);
    else
        drawRoundedRectangle(painter, area, drawing.cornerWidth, drawing.cornerHeight);
}

// A shape blended into the target: drawn on the scratch bitmap over a key colour that the
// blending copy then skips. Only the part of the shape over the target can change it, so the
// scratch bitmap holds that part alone, however large the shape: the shape is drawn on it moved
// by the part's corner, and the copy walks the whole shape as if the scratch held all of it.
void blendShape(Engine& engine, Bitmap& target, Shape shape, const ShapeArguments& drawing) {
    ImageTable& images = stateOf<ImageTable>(engine);
    const int key = drawing.colour == 0 ? 255 : 0;
    const int d = drawing.penWidth / 2;
    const PixelRect area{drawing.x, drawing.y, drawing.w, drawing.h};
    const PixelRect covered = partInside(area, target.pixels.size());
    // Where the shape begins on the scratch bitmap, and its other positions there.
    const std::int64_t left = std::int64_t{drawing.x} - covered.x;
    const std::int64_t top = std::int64_t{drawing.y} - covered.y;
    const auto at = [](std::int64_t position) {
        return static_cast<int>(std::clamp<std::int64_t>(position, INT_MIN, INT_MAX));
    };
    Bitmap& scratch = images.scratch();
    scratch = newImageBitmap();
    scratch.pixels = QImage(std::max(covered.w, 1), std::max(covered.h, 1), QImage::Format_RGB32);
    if (scratch.pixels.isNull()) { // too large to hold: nothing to blend
        images.releaseScratch();
        return;
    }
    scratch.pixels.fill(scriptColour(key));
    setShapeStyle(scratch.canvas, drawing.colour, drawing.penWidth);
    // An outlined ellipse keeps the key colour inside, so that only its outline shows.
    if (shape == Shape::ellipse && drawing.penWidth != 0) {
        scratch.canvas.brushHollow = false;
        scratch.canvas.brushColour = scriptColour(key);
    }
    drawShape(scratch, shape, at(left + d), at(top + d), at(left + drawing.w - d),
              at(top + drawing.h - d), drawing);
    auto& parameters = images.parameters;
    parameters.effects[3] = parameters.effects[4] = parameters.effects[5] = drawing.opacity;
    blendingCopyAsItIs(scratch, target, {at(left), at(top), drawing.w, drawing.h}, area, true, key,
                       parameters);
    images.releaseScratch();
}

CommandResult drawShapeKeyword(Engine& engine, Statement& statement, Bitmap& target, Shape shape) {
    const ShapeArguments drawing = readShape(statement.args);
    growToCover(target, {drawing.x, drawing.y, drawing.w, drawing.h});
    if (drawing.opacity != 100) {
        // A plain rectangle blends its colour straight into the pixels.
        if (shape == Shape::rectangle && !drawing.corners && drawing.penWidth == 0)
            translucentFill(target, {drawing.x, drawing.y, drawing.w, drawing.h},
                            static_cast<std::uint32_t>(drawing.colour), drawing.opacity);
        else
            blendShape(engine, target, shape, drawing);
        return std::nullopt;
    }
    setShapeStyle(target.canvas, drawing.colour, drawing.penWidth);
    if (shape == Shape::rectangle && !drawing.corners && drawing.penWidth == 0) {
        if (!target.pixels.isNull())
            QPainter(&target.pixels)
                .fillRect(QRect(drawing.x, drawing.y, drawing.w, drawing.h),
                          scriptColour(drawing.colour));
        return std::nullopt;
    }
    const int d = drawing.penWidth / 2;
    drawShape(target, shape, drawing.x + d, drawing.y + d, drawing.x + drawing.w - d,
              drawing.y + drawing.h - d, drawing);
    return std::nullopt;
}

CommandResult rect(Engine& engine, Statement& statement, Bitmap& target) {
    return drawShapeKeyword(engine, statement, target, Shape::rectangle);
}

CommandResult ellipse(Engine& engine, Statement& statement, Bitmap& target) {
    return drawShapeKeyword(engine, statement, target, Shape::ellipse);
}

CommandResult line(Engine&, Statement& statement, Bitmap& target) {
    const Args& args = statement.args;
    const QPoint to(args.integer(2, 0), args.integer(3, 0));
    growBitmap(target, to.x(), to.y());
    CanvasState& canvas = target.canvas;
    canvas.penWidth = args.integer(4, 1);
    canvas.penColour = scriptColour(args.integer(5, 0));
    if (!args.text(0).empty()) canvas.penPosition = QPoint(args.integer(0, 0), args.integer(1, 0));
    if (!target.pixels.isNull()) CanvasPainter(target).drawLine(canvas.penPosition, to);
    canvas.penPosition = to;
    return std::nullopt;
}

// scale x value / 100 + offset, kept inside the range of coordinates.
int scaledCoordinate(const std::string& value, int scale, int offset) {
    const std::int64_t coordinate = std::int64_t{scale} * EvalInt(value, 0) / 100 + offset;
    return static_cast<int>(
        std::clamp<std::int64_t>(coordinate, -kCoordinateLimit, kCoordinateLimit));
}

// The points of the script array: x and y values in turn, scaled and moved.
QPolygon polygonPoints(Engine& engine, Statement& statement, int x, int y, int scale) {
    QPolygon points;
    const int number = engine.variables.find(statement.args.text(2));
    if (number < 0) return points;
    const auto& values = engine.variables[number].elements;
    for (std::size_t i = 0; i + 1 < values.size(); i += 2)
        points << QPoint(scaledCoordinate(values[i], scale, x),
                         scaledCoordinate(values[i + 1], scale, y));
    return points;
}

CommandResult polygon(Engine& engine, Statement& statement, Bitmap& target) {
    const Args& args = statement.args;
    const int colour = args.integer(3, 0);
    const int penWidth = args.integer(4, 0);
    const QPolygon points = polygonPoints(engine, statement, args.integer(0, 0), args.integer(1, 0),
                                          args.integer(5, 100));
    setShapeStyle(target.canvas, colour, penWidth);
    if (target.pixels.isNull() || points.isEmpty()) return std::nullopt;
    CanvasPainter painter(target);
    if (penWidth != 0)
        painter.drawPolyline(points);
    else
        painter.drawPolygon(points);
    return std::nullopt;
}

constexpr TargetEntry<Bitmap> kShapeKeywords[] = {
    {"line", line},
    {"rect", rect},
    {"ellipse", ellipse},
    {"polygon", polygon},
};

} // namespace

std::span<const TargetEntry<Bitmap>> drawShapeKeywords() {
    return kShapeKeywords;
}

} // namespace zov
