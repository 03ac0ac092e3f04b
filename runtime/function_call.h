// Calls of script functions: the dispatcher's fallback, returns, and calls from outside.
#pragma once

#include "dispatcher.h"

#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace zov {

class Engine;

inline constexpr std::size_t kMaxCallDepth = 19000;
inline constexpr std::size_t kMaxParameterNameLength = 60;
// Each call keeps a copy of its caller's line; together they may hold at most this much, so
// that deep recursion over long lines cannot exhaust memory before the depth limit.
inline constexpr std::size_t kMaxSavedLineBytes = 64 * 1024 * 1024;

// Starts a call of `name` with the arguments `args`; the run loop continues in the body.
void callFunction(Engine& engine, std::string_view name, const Args& args);

// Ends the innermost call with `value`; the caller's line resumes with the value in place.
void returnFromFunction(Engine& engine, std::string_view value);

// Runs a script function from outside the run loop. False when no such function exists.
bool CallScriptFunction(Engine& engine, std::string_view name, std::span<const std::string> args);

} // namespace zov
