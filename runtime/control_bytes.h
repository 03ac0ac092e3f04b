// The bytes with a fixed meaning inside a compiled statement.
#pragma once

namespace zov::bytes {

inline constexpr char kSeparator = '\x8E';     // between command words and between arguments
inline constexpr char kOpen = '\x8F';          // opens the arguments; "(" in arithmetic text
inline constexpr char kClose = '\x90';         // last byte of a statement; ")" in arithmetic
inline constexpr char kSubOpen = '\x0E';       // begins an inline sub-expression
inline constexpr char kSubClose = '\x0F';      // ends an inline sub-expression
inline constexpr char kConditionMark = '\x10'; // first byte of a condition sub-expression
inline constexpr char kReferenceMark = '&';    // first byte of a variable reference

// Inside a condition.
inline constexpr char kAnd = '\x08';
inline constexpr char kOr = '\x09';
inline constexpr char kNotEqual = '\x01';
inline constexpr char kLess = '\x02';
inline constexpr char kGreater = '\x03';
inline constexpr char kEqual = '\x04';
inline constexpr char kLessEqual = '\x05';
inline constexpr char kGreaterEqual = '\x06';

} // namespace zov::bytes
