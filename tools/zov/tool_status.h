// Exit statuses shared by every sub-command of the tool.
#pragma once

namespace zov::tool {

inline constexpr int kSuccess = 0;
inline constexpr int kFailure = 1;    // the work could not be done: bad input, file errors
inline constexpr int kUsageError = 2; // the command line itself is wrong

} // namespace zov::tool
