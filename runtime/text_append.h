// Appending to a text in place: the fast path for lines such as `&t = &t&piece`.
#pragma once

#include <string_view>

namespace zov {

class Engine;

// Runs a line whose value starts with a reference to its own target, such as
// `&t = &t&piece"-"`, by appending the rest of the value to the target where it stands, when
// that gives exactly what the general path gives. Returns false, having changed nothing, when
// the line has another shape or anything could come out differently; the caller then runs the
// line the general way.
bool appendInPlace(Engine& engine, std::string_view target, std::string_view code);

// Whether a line has the shape appendInPlace takes, judged from its text alone: the line store
// notes it at load, so that the run loop tries no other line.
bool mayAppendInPlace(std::string_view target, std::string_view code);

} // namespace zov
