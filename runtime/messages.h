// The texts of script errors and runtime messages, exactly as scripts and users see them.
#pragma once

#include <string_view>

namespace zov::messages {

// Ends in " : " so that text appended after it reads as its subject; substitute in
// prepared_line.cpp reports it on its own when a value would make the line outgrow the line
// buffer.
inline constexpr std::string_view kSyntax =
    "An error has occured. Check syntaxe for the following line : ";
inline constexpr std::string_view kEndOfCode =
    "Code structure error : end of code found before end of event.";
inline constexpr std::string_view kUnknownKeyword = "Syntax Error or Unknown keyword or function";
inline constexpr std::string_view kInvalidIndex =
    "Invalid variable index, index out of bound or unknown variable command.";
inline constexpr std::string_view kInvalidDynamicName =
    "Invalid dynamic name. Dynamic naming variable does not exists.";
inline constexpr std::string_view kBadCondition =
    "Cannot evaluate conditional expression. Check syntaxe and parenthesis.";
inline constexpr std::string_view kMisplacedFunctionEnd = "Misplaced Function.End";
// Also ends in " : ", ready for the command text to follow.
inline constexpr std::string_view kIncompleteCommand = "Unknown or incomplete command : ";
inline constexpr std::string_view kWhileEnd = "Error while/end";
inline constexpr std::string_view kTooManyWhiles = "Too many whiles";
inline constexpr std::string_view kForNext = "Error for/next";
inline constexpr std::string_view kTooManyFors = "Too many Fors";
inline constexpr std::string_view kCannotReadFile = "Cannot read file.";
inline constexpr std::string_view kCannotWriteFile = "Cannot write file.";
inline constexpr std::string_view kCannotMergeFile = "Cannot merge file.";
inline constexpr std::string_view kNoMemory =
    "Sorry, cannot allocate memory. Close applications or restart your computer.";
// Starts with a space, so it reads after the name it follows.
inline constexpr std::string_view kCannotBeFound = " cannot be found.";
// refuseCode writes it to standard error and shows it in the host's message box.
inline constexpr std::string_view kCodeTooLarge = "The code file is too large.";

// Drawing.
inline constexpr std::string_view kInvalidImage = "Invalid image.";
inline constexpr std::string_view kInvalidWindowIndex = "The window index is invalid.";
// Ends in " : ", ready for the image's name to follow.
inline constexpr std::string_view kImageNotFound = "Image cannot be found : ";
// Ends in a space, ready for the file name to follow.
inline constexpr std::string_view kCannotFindFile = "Cannot find file ";
inline constexpr std::string_view kNotAPicture = "Image must be .bmp or .jpg file.";
inline constexpr std::string_view kImageNotLoaded =
    "The image has not been loaded, probably because used by another application.";

inline constexpr std::string_view kInvalidMenuNumber = "The menu number is invalid.";
// The text names the only IDs it accepts, so it must change if that range changes.
inline constexpr std::string_view kInvalidParamId = "Invalid param ID (must be 0, 1, 2 or 3)";

} // namespace zov::messages
