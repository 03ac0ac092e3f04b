// The decisions start-up and shutdown take before and after the window system runs: which
// package to run, what to tell the user when there is none, the code libraries merged into the
// code file, and the removal of the work folder. No window system here.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace zov {

class Engine;

inline constexpr std::string_view kNoRestartSwitch = "/norestart";

struct PackageChoice {
    std::string path;    // the package to run
    std::string message; // set instead when there is none: the text to show before ending
};

// The package named by the first argument or, without one, the package beside the engine with
// the engine's own name and the extension ".zov".
PackageChoice choosePackage(std::string_view argument, std::string_view ownExecutable);

// True when the second argument asks not to restart after a failed extraction.
bool isNoRestart(std::string_view argument);

// The package's file name without folder and extension.
std::string packageBaseName(std::string_view path);

// The code to load: the work folder's "identity.qexe" followed by "_identity.lib" and then
// "_identity2.lib" when present, each stored inverted. The merge is made in memory, so the code
// file in the work folder stays as packed (a repack must not carry the libraries twice).
struct MergedCode {
    bool codeFound = false;    // without a code file there is nothing to run
    bool librariesRead = true; // false when a present library could not be read
    bool tooLarge = false;     // more than the line store takes: nothing was read
    std::string code;          // still inverted
};
MergedCode mergeCode(const std::string& workFolder);

// The end of a run: the work folder goes unless the script asked to keep it, and the engine
// stops being counted.
void finishRun(Engine& engine);

// Removes the files directly inside the folder and then the folder itself. Stops at a file that
// cannot be removed, leaving it and the folder; never enters sub-folders.
void DeleteFolder(const std::string& folder);

} // namespace zov
