/*
 * Sets up a QPainter on a bitmap from the pen and brush its canvas keeps, and maps the shape
 * coordinates of the draw keywords onto Qt rectangles. setShapeStyle only changes the canvas, so a
 * new style reaches only painters built after it.
 */
#include "draw_canvas.h"

namespace zov {

QColor scriptColour(int colour) {
    return QColor(toQRgb(static_cast<std::uint32_t>(colour)));
}

CanvasPainter::CanvasPainter(Bitmap& bitmap) : QPainter(&bitmap.pixels) {
    const CanvasState& canvas = bitmap.canvas;
    QPen pen(canvas.penColour, canvas.penWidth);
    // Thick lines end and join round, as wide pens of the original drawing model do.
    if (canvas.penWidth > 1) {
        pen.setCapStyle(Qt::RoundCap);
        pen.setJoinStyle(Qt::RoundJoin);
    }
    setPen(pen);
    setBrush(canvas.brushHollow ? QBrush(Qt::NoBrush) : QBrush(canvas.brushColour));
}

void setShapeStyle(CanvasState& canvas, int colour, int width) {
    canvas.penColour = canvas.brushColour = scriptColour(colour);
    canvas.penWidth = width;
    canvas.brushHollow = width != 0;
}

QRect shapeRect(int left, int top, int right, int bottom) {
    // drawRect with a one-pixel pen strokes x to x + width, so left 0 and right 10 give width 9
    // and an outline on columns 0 to 9.
    return QRect(left, top, right - left - 1, bottom - top - 1);
}

void drawRoundedRectangle(QPainter& painter, const QRect& shape, int cornerWidth,
                          int cornerHeight) {
    if (cornerWidth <= 0 || cornerHeight <= 0) {
        painter.drawRect(shape);
        return;
    }
    // Qt takes corner radii, which are half the ellipse's sizes.
    painter.drawRoundedRect(shape, cornerWidth / 2.0, cornerHeight / 2.0, Qt::AbsoluteSize);
}

} // namespace zov
