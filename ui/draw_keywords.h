// The keywords of the `draw` command that act on one drawing surface, grouped by what they do.
// The command reads the image designation (second command word), makes that surface the
// statement's target, and looks the third command word up in these tables in turn.
#pragma once

#include "dispatcher.h"

#include <span>

namespace zov {

class Engine;
class ImageTable;
struct Bitmap;

ImageTable& imagesOf(Engine& engine);
// The surface the statement acts on; it holds one while its keyword runs.
Bitmap& drawTarget(Engine& engine);
// The source surface named by the fourth command word; reports "Invalid image." and gives
// null when it names none.
Bitmap* drawSource(Engine& engine);

// line, rect, ellipse, polygon.
std::span<const CommandEntry> drawShapeKeywords();
// paint, getpixel, setpixel, copymode, width, height, size, pixelformat.
std::span<const CommandEntry> drawPixelKeywords();
// text and its keywords.
std::span<const CommandEntry> drawTextKeywords();
// load, save.
std::span<const CommandEntry> drawFileKeywords();
// copyfrom, brushfrom, rotate, isegual.
std::span<const CommandEntry> drawCopyKeywords();

} // namespace zov
