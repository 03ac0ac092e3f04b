// Painting on a bitmap with the pen, brush and font its canvas keeps, in the coordinates of the
// `draw` keywords: a shape from (left, top) to (right, bottom) covers the columns left to
// right - 1 and the rows top to bottom - 1.
#pragma once

#include "bitmap.h"

#include <QPainter>
#include <QRect>

namespace zov {

// A script colour (0x00BBGGRR) as a Qt colour.
QColor scriptColour(int colour);

// A painter on the bitmap's pixels with the canvas pen and brush; the bitmap must not be empty.
class CanvasPainter : public QPainter {
public:
    explicit CanvasPainter(Bitmap& bitmap);
};

// Pen and brush of the shape keywords: pen and brush of `colour`; a pen `width` of 0 is a thin
// pen with a solid brush, any other width leaves the brush hollow.
void setShapeStyle(CanvasState& canvas, int colour, int width);

// The rectangle whose outline a painter strokes through the pixels of the shape from (left,
// top) to (right, bottom).
QRect shapeRect(int left, int top, int right, int bottom);

// A rectangle with corners rounded by an ellipse of cornerWidth by cornerHeight; plain when
// either is 0.
void drawRoundedRectangle(QPainter& painter, const QRect& shape, int cornerWidth, int cornerHeight);

} // namespace zov
