// draw.T.text(x, y, w, h, text, colour, halign, valign)   halign "center"/"right" within w,
//                                                          valign "center"/"bottom" within h
// draw.T.text.getwidth(text)   .size(points)   .height(pixels)   .charset(name or number)
// draw.T.text.style(bold, italic, underline, strikeout)     .font(name, bold)
// draw.T.text.ex(x, y, text, face, height, colour, weight, width, angle, italic, underline)
// draw.T.text.ex.getwidth(...)   the same without writing: the width in the new font
#include "draw_canvas.h"
#include "draw_keywords.h"
#include "engine.h"
#include "eval_int.h"
#include "font_charset.h"
#include "image_table.h"
#include "qt_text.h"

#include <QFontMetrics>

namespace zov {
namespace {

// Fonts are measured as on any bitmap: a bitmap's resolution does not depend on its size.
QFontMetrics metricsOf(const QFont& font) {
    static const QImage device(1, 1, QImage::Format_RGB32);
    return QFontMetrics(font, &device);
}

// Writes the text with its top-left corner at (x, y), turned by the canvas's escapement.
void writeText(Bitmap& bitmap, int x, int y, const QString& text) {
    if (bitmap.pixels.isNull()) return;
    const CanvasState& canvas = bitmap.canvas;
    QPainter painter(&bitmap.pixels);
    painter.setFont(canvas.font);
    painter.setPen(canvas.fontColour);
    painter.translate(x, y);
    painter.rotate(-canvas.escapement / 10.0);
    painter.drawText(0, metricsOf(canvas.font).ascent(), text);
}

CommandResult drawText(Engine&, Statement& statement, Bitmap& target) {
    const Args& args = statement.args;
    CanvasState& canvas = target.canvas;
    const QString text = qtText(args.text(4));
    const QFontMetrics metrics = metricsOf(canvas.font);
    const int width = metrics.horizontalAdvance(text);
    const int height = metrics.height();
    int x = args.integer(0, 0);
    if (!args.text(2).empty()) {
        const int w = args.integer(2, 0);
        if (args.text(6) == "center") x += w / 2 - width / 2;
        if (args.text(6) == "right") x += w - width;
    }
    int y = args.integer(1, 0);
    if (!args.text(3).empty()) {
        const int h = args.integer(3, 0);
        if (args.text(7) == "center") y += h / 2 - height / 2;
        if (args.text(7) == "bottom") y += h - height;
    }
    canvas.fontColour = scriptColour(args.integer(5, 0));
    canvas.brushHollow = true;
    growToCover(target, {x, y, width, height});
    writeText(target, x, y, text);
    return std::nullopt;
}

CommandResult getWidth(Engine&, Statement& statement, Bitmap& target) {
    const QFont& font = target.canvas.font;
    return IntToText(metricsOf(font).horizontalAdvance(qtText(statement.args.text(0))));
}

CommandResult size(Engine&, Statement& statement, Bitmap& target) {
    const int points = statement.args.integer(0, 10);
    if (points > 0) target.canvas.font.setPointSize(points);
    return std::nullopt;
}

// Negative heights (character height) and positive ones (cell height) both set the pixel size.
void setFontHeight(QFont& font, int height) {
    if (height != 0) font.setPixelSize(std::abs(height));
}

CommandResult height(Engine&, Statement& statement, Bitmap& target) {
    setFontHeight(target.canvas.font, statement.args.integer(0, 10));
    return std::nullopt;
}

CommandResult charset(Engine&, Statement& statement, Bitmap& target) {
    const auto number = charsetNamed(statement.args.text(0));
    if (!number) return std::nullopt;
    CanvasState& canvas = target.canvas;
    canvas.charset = *number;
    applyCharset(canvas.font, *number);
    return std::nullopt;
}

CommandResult style(Engine&, Statement& statement, Bitmap& target) {
    const Args& args = statement.args;
    QFont& font = target.canvas.font;
    font.setBold(args.flag(0));
    font.setItalic(args.flag(1));
    font.setUnderline(args.flag(2));
    font.setStrikeOut(args.flag(3));
    return std::nullopt;
}

// The family is the name; "bold" picks the bold face of that family.
CommandResult font(Engine&, Statement& statement, Bitmap& target) {
    QFont& font = target.canvas.font;
    font.setFamily(qtText(statement.args.text(0)));
    if (statement.args.flag(1)) font.setBold(true);
    return std::nullopt;
}

// Weights follow the common scale: 400 normal, 700 bold; 1 stands for bold.
void setFontWeight(QFont& font, int weight) {
    if (weight == 1) weight = QFont::Bold;
    if (weight > 0) font.setWeight(static_cast<QFont::Weight>(std::min(weight, 1000)));
}

// A width is the average character width in pixels; the font is stretched to it.
void setFontWidth(QFont& font, int width) {
    if (width <= 0) return;
    const int natural = metricsOf(font).averageCharWidth();
    if (natural > 0)
        font.setStretch(std::clamp(std::min(width, 40 * natural) * 100 / natural, 1, 4000));
}

// A font made from its description alone: every value not given is the default one.
CommandResult textEx(Engine&, Statement& statement, Bitmap& target) {
    const Args& args = statement.args;
    CanvasState& canvas = target.canvas;
    QFont font;
    if (!args.text(3).empty()) font.setFamily(qtText(args.text(3)));
    canvas.brushHollow = true;
    if (!args.text(4).empty()) setFontHeight(font, args.integer(4, 0));
    if (!args.text(5).empty()) canvas.fontColour = scriptColour(args.integer(5, 0));
    if (!args.text(6).empty()) setFontWeight(font, args.integer(6, 0));
    if (!args.text(7).empty()) setFontWidth(font, args.integer(7, 0));
    canvas.escapement = args.text(8).empty() ? 0 : args.integer(8, 0) % 360 * 10;
    if (!args.text(9).empty()) font.setItalic(args.flag(9));
    if (!args.text(10).empty()) font.setUnderline(args.flag(10));
    canvas.charset = 1;
    canvas.font = font;
    const QString text = qtText(args.text(2));
    if (statement.words[4] != "getwidth")
        writeText(target, args.integer(0, 0), args.integer(1, 0), text);
    return IntToText(metricsOf(font).horizontalAdvance(text));
}

constexpr TargetEntry<Bitmap> kTextKeywords[] = {
    {"", drawText},       {"getwidth", getWidth}, {"size", size}, {"height", height},
    {"charset", charset}, {"style", style},       {"font", font}, {"ex", textEx},
};

constexpr TargetEntry<Bitmap> kDrawTextKeywords[] = {
    {"text", nullptr, kTextKeywords},
};

} // namespace

std::span<const TargetEntry<Bitmap>> drawTextKeywords() {
    return kDrawTextKeywords;
}

} // namespace zov
