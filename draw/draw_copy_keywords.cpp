// draw.T.copyfrom.S()     T becomes an exact copy of S
// draw.T.copyfrom.S(sx, sy, sw, sh, dx, dy, dw, dh, opacity, usekey, key)   a copy of the area,
//     with T's copy mode at the same size, scaled otherwise, blended below 100 percent or with a
//     key colour; opacity "m" keeps the opacities set before
// draw.T.brushfrom.M(sx, sy, w, h, dx, dy, colour, strength, channel)   paints through a mask
// draw.T.rotate.S(direction)   a quarter turn of S into T: "0" counter-clockwise, else clockwise
// draw.T.isegual.S(x, y, w, h, sx, sy, ignore)   the colour of T's first differing pixel
#include "draw_keywords.h"
#include "engine.h"
#include "eval_int.h"
#include "image_table.h"
#include "raster_operations.h"

namespace zov {
namespace {

CommandResult copyFrom(Engine& engine, Statement& statement, Bitmap& target) {
    Bitmap* source = drawSource(engine, statement);
    if (!source) return std::nullopt;
    const Args& args = statement.args;
    if (args.text(0).empty()) {
        target.pixels = source->pixels;
        target.depth = source->depth;
        return std::nullopt;
    }
    const PixelRect from{args.integer(0, 0), args.integer(1, 0),
                         args.integer(2, target.pixels.width()),
                         args.integer(3, target.pixels.height())};
    const PixelRect to{args.integer(4, 0), args.integer(5, 0), args.integer(6, from.w),
                       args.integer(7, from.h)};
    DrawParameters& parameters = stateOf<ImageTable>(engine).parameters;
    auto& effects = parameters.effects;
    if (!args.text(8).starts_with('m') && !args.text(8).starts_with('M'))
        effects[3] = effects[4] = effects[5] = args.integer(8, 100);
    const bool useKey = args.flag(9);
    growToCover(target, to);
    const bool opaque = effects[3] == 100 && effects[4] == 100 && effects[5] == 100;
    if (opaque && !useKey && to.w == from.w && to.h == from.h)
        rasterCopy(*source, target, from, QPoint(to.x, to.y), target.canvas.copyMode,
                   target.canvas.brushColour.rgb());
    else if (opaque && !useKey)
        scaledCopy(*source, target, from, to, parameters);
    else
        blendingCopy(*source, target, from, to, useKey, args.integer(10, 0), parameters);
    return std::nullopt;
}

CommandResult brushFrom(Engine& engine, Statement& statement, Bitmap& target) {
    Bitmap* mask = drawSource(engine, statement);
    if (!mask) return std::nullopt;
    const Args& args = statement.args;
    const PixelRect from{args.integer(0, 0), args.integer(1, 0),
                         args.integer(2, target.pixels.width()),
                         args.integer(3, target.pixels.height())};
    const char first = args.text(8).empty() ? 'r' : args.text(8)[0];
    const char channel = first == 'g' || first == 'b' ? first : 'r';
    brushPaint(*mask, target, from, args.integer(4, 0), args.integer(5, 0),
               static_cast<std::uint32_t>(args.integer(6, 0)), args.integer(7, 100), channel);
    return std::nullopt;
}

CommandResult rotate(Engine& engine, Statement& statement, Bitmap& target) {
    Bitmap* source = drawSource(engine, statement);
    if (!source) return std::nullopt;
    quarterTurn(*source, target, statement.args.text(0).starts_with('0'));
    return std::nullopt;
}

CommandResult isEgual(Engine& engine, Statement& statement, Bitmap& target) {
    Bitmap* source = drawSource(engine, statement);
    if (!source) return std::nullopt;
    const Args& args = statement.args;
    const PixelRect at{args.integer(0, 0), args.integer(1, 0),
                       args.integer(2, source->pixels.width()),
                       args.integer(3, source->pixels.height())};
    const std::int64_t difference = compareBitmaps(
        *source, target, at, args.integer(4, 0), args.integer(5, 0),
        static_cast<std::uint32_t>(args.integer(6, 0)), stateOf<ImageTable>(engine).parameters);
    if (difference < 0) return std::nullopt;
    return std::to_string(difference);
}

constexpr TargetEntry<Bitmap> kCopyKeywords[] = {
    {"copyfrom", copyFrom},
    {"brushfrom", brushFrom},
    {"rotate", rotate},
    {"isegual", isEgual},
};

} // namespace

std::span<const TargetEntry<Bitmap>> drawCopyKeywords() {
    return kCopyKeywords;
}

} // namespace zov
