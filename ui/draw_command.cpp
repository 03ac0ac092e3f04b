// draw.mem.create()            draw.mem.exists(designation)      draw.mem.delete(designation)
// draw.isequal.x()   .y()      where the last comparison found a difference
// draw.mx.deform(d0, d1, d2, d3)                 draw.mx.effects(e0, ..., e9)
// draw.DESIGNATION.KEYWORD(...)   a designation is "m..." (the main window), a window index
//                                 from 0 to 254, or an image -1 to -256; the keyword tables are
//                                 in draw_*_keywords.cpp
#include "draw_command.h"

#include "desktop.h"
#include "draw_keywords.h"
#include "engine.h"
#include "eval_int.h"
#include "function_call.h"
#include "messages.h"
#include "script_error.h"

#include <cstdlib>

namespace zov {
namespace {

using Result = std::optional<std::string>;

// The image slot a `mem` designation names: |n + 1|, with n read as a number (default 2).
int memSlot(Engine& engine) {
    return std::abs(engine.args.integer(0, 2) + 1);
}

Result memExists(Engine& engine) {
    const int slot = memSlot(engine);
    if (slot >= kImageSlots) return "-1";
    return BoolToText(imagesOf(engine).exists(slot));
}

Result memCreate(Engine& engine) {
    const auto slot = imagesOf(engine).createLowest();
    if (!slot) return std::nullopt;
    return IntToText(designationOfSlot(*slot));
}

Result memDelete(Engine& engine) {
    const int slot = memSlot(engine);
    if (slot >= kImageSlots) {
        ReportScriptError(engine, messages::kInvalidImage);
        return std::nullopt;
    }
    imagesOf(engine).release(slot);
    return std::nullopt;
}

Result comparisonX(Engine& engine) {
    return IntToText(imagesOf(engine).parameters.compareX);
}

Result comparisonY(Engine& engine) {
    return IntToText(imagesOf(engine).parameters.compareY);
}

// Each argument given replaces its parameter; an empty one keeps the current value.
template <std::size_t count>
void readParameters(const Args& args, std::array<int, count>& parameters) {
    for (std::size_t i = 0; i < count; ++i)
        parameters[i] = args.integer(i, parameters[i]);
}

Result deform(Engine& engine) {
    readParameters(engine.args, imagesOf(engine).parameters.deform);
    return std::nullopt;
}

Result effects(Engine& engine) {
    readParameters(engine.args, imagesOf(engine).parameters.effects);
    return std::nullopt;
}

// Keywords that act on no surface: the second command word names their group.
struct GroupKeyword {
    std::string_view group;
    std::string_view keyword;
    CommandHandler handler;
};

constexpr GroupKeyword kGroupKeywords[] = {
    {"mem", "exists", memExists},  {"mem", "create", memCreate},  {"mem", "delete", memDelete},
    {"isequal", "x", comparisonX}, {"isequal", "y", comparisonY}, {"mx", "deform", deform},
    {"mx", "effects", effects},
};

// Runs the keyword in the third command word on the surface the second one designates.
Result onDesignatedSurface(Engine& engine) {
    ImageTable& images = imagesOf(engine);
    Bitmap* target = resolveImage(desktopOf(engine), engine.headWords[1]);
    if (!target) return Fallback(engine);
    images.target = target;
    const std::string& keyword = engine.headWords[2];
    for (const auto table : {drawShapeKeywords(), drawPixelKeywords(), drawTextKeywords(),
                             drawFileKeywords(), drawCopyKeywords()})
        for (const auto& entry : table)
            if (entry.keyword == keyword) return entry.handler(engine);
    return Fallback(engine);
}

} // namespace

ImageTable& imagesOf(Engine& engine) {
    return desktopOf(engine).images;
}

Bitmap& drawTarget(Engine& engine) {
    return *imagesOf(engine).target;
}

Bitmap* drawSource(Engine& engine) {
    Bitmap* source = resolveImage(desktopOf(engine), engine.headWords[3]);
    if (!source) ReportScriptError(engine, messages::kInvalidImage);
    return source;
}

std::optional<std::string> drawCommand(Engine& engine) {
    const std::string& group = engine.headWords[1];
    for (const auto& entry : kGroupKeywords)
        if (entry.group == group && entry.keyword == engine.headWords[2])
            return entry.handler(engine);
    // A `mem` keyword not listed is unknown; `isequal` and `mx` read as designations, which
    // name nothing.
    if (group == "mem") return Fallback(engine);
    return onDesignatedSurface(engine);
}

} // namespace zov
