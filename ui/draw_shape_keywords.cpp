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

namespace zov {
namespace {

using Result = std::optional<std::string>;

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
               const ShapeArguments& a) {
    if (right <= left || bottom <= top) return;
    CanvasPainter painter(bitmap);
    const QRect area = shapeRect(left, top, right, bottom);
    if (shape == Shape::ellipse)
        painter.drawEllipse(area);
    else
        drawRoundedRectangle(painter, area, a.cornerWidth, a.cornerHeight);
}

// A shape blended into the target: drawn on the scratch bitmap over a key colour that the
// blending copy then skips.
void blendShape(Engine& engine, Shape shape, const ShapeArguments& a) {
    ImageTable& images = imagesOf(engine);
    Bitmap& target = drawTarget(engine);
    const int key = a.colour == 0 ? 255 : 0;
    const int d = a.penWidth / 2;
    Bitmap& scratch = images.scratch();
    scratch = newImageBitmap();
    scratch.pixels = QImage(std::max(a.w, 1), std::max(a.h, 1), QImage::Format_RGB32);
    scratch.pixels.fill(scriptColour(key));
    setShapeStyle(scratch.canvas, a.colour, a.penWidth);
    // An outlined ellipse keeps the key colour inside, so that only its outline shows.
    if (shape == Shape::ellipse && a.penWidth != 0) {
        scratch.canvas.brushHollow = false;
        scratch.canvas.brushColour = scriptColour(key);
    }
    drawShape(scratch, shape, d, d, a.w - d, a.h - d, a);
    auto& parameters = images.parameters;
    parameters.effects[3] = parameters.effects[4] = parameters.effects[5] = a.opacity;
    blendingCopy(scratch, target, {0, 0, a.w, a.h}, {a.x, a.y, a.w, a.h}, true, key, parameters);
    images.releaseScratch();
}

Result drawShapeKeyword(Engine& engine, Shape shape) {
    const ShapeArguments a = readShape(engine.args);
    Bitmap& target = drawTarget(engine);
    growBitmap(target, a.x + a.w, a.y + a.h);
    if (a.opacity != 100) {
        // A plain rectangle blends its colour straight into the pixels.
        if (shape == Shape::rectangle && !a.corners && a.penWidth == 0)
            translucentFill(target, {a.x, a.y, a.w, a.h}, static_cast<std::uint32_t>(a.colour),
                            a.opacity);
        else
            blendShape(engine, shape, a);
        return std::nullopt;
    }
    setShapeStyle(target.canvas, a.colour, a.penWidth);
    if (shape == Shape::rectangle && !a.corners && a.penWidth == 0) {
        if (!target.pixels.isNull())
            QPainter(&target.pixels).fillRect(QRect(a.x, a.y, a.w, a.h), scriptColour(a.colour));
        return std::nullopt;
    }
    const int d = a.penWidth / 2;
    drawShape(target, shape, a.x + d, a.y + d, a.x + a.w - d, a.y + a.h - d, a);
    return std::nullopt;
}

Result rect(Engine& engine) {
    return drawShapeKeyword(engine, Shape::rectangle);
}

Result ellipse(Engine& engine) {
    return drawShapeKeyword(engine, Shape::ellipse);
}

Result line(Engine& engine) {
    const Args& args = engine.args;
    Bitmap& target = drawTarget(engine);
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

// The points of the script array: x and y values in turn, scaled and moved.
QPolygon polygonPoints(Engine& engine, int x, int y, int scale) {
    QPolygon points;
    const int number = engine.variables.find(engine.args.text(2));
    if (number < 0) return points;
    const auto& values = engine.variables[number].elements;
    for (std::size_t i = 0; i + 1 < values.size(); i += 2)
        points << QPoint(scale * EvalInt(values[i], 0) / 100 + x,
                         scale * EvalInt(values[i + 1], 0) / 100 + y);
    return points;
}

Result polygon(Engine& engine) {
    const Args& args = engine.args;
    Bitmap& target = drawTarget(engine);
    const int colour = args.integer(3, 0);
    const int penWidth = args.integer(4, 0);
    const QPolygon points =
        polygonPoints(engine, args.integer(0, 0), args.integer(1, 0), args.integer(5, 100));
    setShapeStyle(target.canvas, colour, penWidth);
    if (target.pixels.isNull() || points.isEmpty()) return std::nullopt;
    CanvasPainter painter(target);
    if (penWidth != 0)
        painter.drawPolyline(points);
    else
        painter.drawPolygon(points);
    return std::nullopt;
}

constexpr CommandEntry kShapeKeywords[] = {
    {"line", line},
    {"rect", rect},
    {"ellipse", ellipse},
    {"polygon", polygon},
};

} // namespace

std::span<const CommandEntry> drawShapeKeywords() {
    return kShapeKeywords;
}

} // namespace zov
