// Starting programs and opening documents for scripts, with no shell in between: a program
// receives its arguments as separate strings; documents, folders and links go to the desktop's
// opener (xdg-open); printing goes to the print spooler's client (lp). Results keep the classic
// convention: above 32 means started; 32 or below is the reason nothing was started.
#pragma once

#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace zov {

class Engine;

inline constexpr int kStarted = 33;
// Reasons for not starting, by their classic numbers.
inline constexpr int kFileNotFound = 2;
inline constexpr int kPathNotFound = 3;
inline constexpr int kAccessDenied = 5;
inline constexpr int kBadFormat = 11;
inline constexpr int kNoAssociation = 31;

struct StartResult {
    int code = kStarted;
    int osError = 0; // errno of the failure; 0 when started
    bool started() const { return code > 32; }
};

// The number a script receives for a start; the reason of a failure also becomes the engine's
// last system error.
int startResultCode(Engine& engine, const StartResult& start);

using EnvironmentEntries = std::vector<std::pair<std::string, std::string>>;

// Starts the executable file `program` with `arguments`, in `workFolder` unless it is empty,
// with `environment` added to this process's own. The program runs on after the engine ends.
StartResult startProgram(const std::string& program, const std::vector<std::string>& arguments,
                         const std::string& workFolder = {},
                         const EnvironmentEntries& environment = {});

// Opens `file`: an executable file (a bare name is also looked for on the PATH) starts with
// `parameters` split like a command line, quotes respected; any other file, a folder or a link
// ("scheme:...") opens with the desktop's opener. Relative names are taken in `workFolder` when
// it is given, else in the current folder.
StartResult openDocument(std::string_view file, std::string_view parameters,
                         std::string_view workFolder);
// Sends the file to the default printer.
StartResult printDocument(std::string_view file, std::string_view workFolder);
// Shows the folder in the desktop's file manager.
StartResult exploreFolder(std::string_view folder);

} // namespace zov
