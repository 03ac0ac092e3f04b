// The keywords of the `draw` command that act on one drawing surface, grouped by what they do.
// The command resolves the image designation (second command word) once and hands the surface
// to the keyword of the third command word, looked up in these tables in turn.
#pragma once

#include "dispatcher.h"

#include <span>

namespace zov {

class Engine;
struct Bitmap;

// The source surface named by the fourth command word; reports "Invalid image." and gives
// null when it names none.
Bitmap* drawSource(Engine& engine, Statement& statement);

// line, rect, ellipse, polygon.
std::span<const TargetEntry<Bitmap>> drawShapeKeywords();
// paint, getpixel, setpixel, copymode, width, height, size, pixelformat.
std::span<const TargetEntry<Bitmap>> drawPixelKeywords();
// text and its keywords.
std::span<const TargetEntry<Bitmap>> drawTextKeywords();
// load, save.
std::span<const TargetEntry<Bitmap>> drawFileKeywords();
// copyfrom, brushfrom, rotate, isegual.
std::span<const TargetEntry<Bitmap>> drawCopyKeywords();

} // namespace zov
