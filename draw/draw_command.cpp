// draw.mem.create()            draw.mem.exists(designation)      draw.mem.delete(designation)
// draw.isequal.x()   .y()      where the last comparison found a difference
// draw.mx.deform(d0, d1, d2, d3)                 draw.mx.effects(e0, ..., e9)
// draw.DESIGNATION.KEYWORD(...)   a designation is "m..." (the main window), a window index
//                                 from 0 to 254, or an image -1 to -256; the keyword tables are
//                                 in draw_*_keywords.cpp
#include "draw_command.h"

#include "draw_keywords.h"
#include "engine.h"
#include "eval_int.h"
#include "function_call.h"
#include "image_table.h"
#include "messages.h"
#include "script_error.h"

#include <cstdlib>

namespace zov {
namespace {

// The image slot a `mem` designation names: |n + 1|, with n read as a number (default 2).
int memSlot(const Statement& statement) {
    return std::abs(statement.args.integer(0, 2) + 1);
}

CommandResult memExists(Engine& engine, Statement& statement) {
    const int slot = memSlot(statement);
    if (slot >= kImageSlots) return "-1";
    return BoolToText(stateOf<ImageTable>(engine).exists(slot));
}

CommandResult memCreate(Engine& engine, Statement&) {
    const auto slot = stateOf<ImageTable>(engine).createLowest();
    if (!slot) return std::nullopt;
    return IntToText(designationOfSlot(*slot));
}

CommandResult memDelete(Engine& engine, Statement& statement) {
    const int slot = memSlot(statement);
    if (slot >= kImageSlots) {
        ReportScriptError(engine, messages::kInvalidImage);
        return std::nullopt;
    }
    stateOf<ImageTable>(engine).release(slot);
    return std::nullopt;
}

CommandResult comparisonX(Engine& engine, Statement&) {
    return IntToText(stateOf<ImageTable>(engine).parameters.compareX);
}

CommandResult comparisonY(Engine& engine, Statement&) {
    return IntToText(stateOf<ImageTable>(engine).parameters.compareY);
}

// Each argument given replaces its parameter; an empty one keeps the current value.
template <std::size_t count>
void readParameters(const Args& args, std::array<int, count>& parameters) {
    for (std::size_t i = 0; i < count; ++i)
        parameters[i] = args.integer(i, parameters[i]);
}

CommandResult deform(Engine& engine, Statement& statement) {
    readParameters(statement.args, stateOf<ImageTable>(engine).parameters.deform);
    return std::nullopt;
}

CommandResult effects(Engine& engine, Statement& statement) {
    readParameters(statement.args, stateOf<ImageTable>(engine).parameters.effects);
    return std::nullopt;
}

constexpr CommandEntry kMemKeywords[] = {
    {"exists", memExists}, {"create", memCreate}, {"delete", memDelete}};
constexpr CommandEntry kIsEqualKeywords[] = {{"x", comparisonX}, {"y", comparisonY}};
constexpr CommandEntry kMxKeywords[] = {{"deform", deform}, {"effects", effects}};

// Keywords that act on no surface: the second command word names their group. Any other second
// word designates a surface.
constexpr CommandEntry kGroups[] = {
    {"mem", nullptr, kMemKeywords},
    {"isequal", nullptr, kIsEqualKeywords},
    {"mx", nullptr, kMxKeywords},
};

} // namespace

Bitmap* drawSource(Engine& engine, Statement& statement) {
    Bitmap* source = resolveImage(engine, statement.words[3]);
    if (!source) ReportScriptError(engine, messages::kInvalidImage);
    return source;
}

CommandResult drawCommand(Engine& engine, Statement& statement) {
    if (const auto* group = findKeyword(kGroups, statement.words[1]))
        return runKeyword(engine, statement, *group, 1);
    Bitmap* target = resolveImage(engine, statement.words[1]);
    if (!target) return Fallback(engine, statement);
    return dispatchOnTarget(engine, statement, *target,
                            {drawShapeKeywords(), drawPixelKeywords(), drawTextKeywords(),
                             drawFileKeywords(), drawCopyKeywords()});
}

} // namespace zov
