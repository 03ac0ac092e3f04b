/*
 * Start-up and shutdown rules over plain strings and files. choosePackage and isNoRestart read the
 * command line, mergeCode builds the code text from the work folder, and finishRun clears that
 * folder through DeleteFolder. mergeCode appends file names straight to the folder text, so that
 * folder must end with a separator.
 */
#include "startup_rules.h"

#include "engine.h"
#include "line_store.h"
#include "package_format.h"
#include "package_state.h"

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <system_error>

namespace zov {
namespace {

// Strips only spaces and tabs; a text of nothing else gives an empty string, so " /NoRestart "
// still matches in isNoRestart.
std::string trimmed(std::string_view text) {
    const auto first = text.find_first_not_of(" \t");
    if (first == std::string_view::npos) return {};
    const auto last = text.find_last_not_of(" \t");
    return std::string(text.substr(first, last - first + 1));
}

std::string versionText(std::string_view prefix) {
    return std::string(prefix) + std::string(kEngineVersion);
}

} // namespace

PackageChoice choosePackage(std::string_view argument, std::string_view ownExecutable) {
    // Paths keep their letter case: on this system two names differing in case are two files.
    std::string path(argument);
    // Example: an engine at /opt/app/Game.EXE looks for /opt/app/Game.zov, and one at
    // /opt/app/game looks for /opt/app/game.zov.
    if (path.empty() && !ownExecutable.empty()) {
        const std::string own(ownExecutable);
        const std::string lowered = lowerAscii(own);
        path = lowered.ends_with(".exe") ? own.substr(0, own.size() - 4) + ".zov" : own + ".zov";
    }
    // This test is case-sensitive, so "pack.ZOV" skips the file check and, through the case-blind
    // test below, gets only the version message.
    if (path.find(".zov") != std::string::npos) {
        std::error_code error;
        if (std::filesystem::is_regular_file(path, error)) return {path, {}};
        return {{}, "Cannot find " + path + "##" + versionText("ZovEngine version ")};
    }
    // The path is empty only when both the argument and the executable path are.
    if (path.empty() || lowerAscii(path).find(".zov") != std::string::npos)
        return {{}, versionText("zovEngine version ")};
    return {{}, "Cannot read this file : " + path};
}

bool isNoRestart(std::string_view argument) {
    return lowerAscii(trimmed(argument)) == kNoRestartSwitch;
}

std::string packageBaseName(std::string_view path) {
    return std::filesystem::path(std::string(path)).stem().string();
}

namespace {

std::optional<std::string> readWhole(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return std::nullopt;
    return std::string{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

} // namespace

MergedCode mergeCode(const std::string& workFolder) {
    MergedCode merged;
    // Sizes first: code the engine would refuse is never read into memory.
    std::uintmax_t total = 0;
    for (const char* file : {"identity.qexe", "_identity.lib", "_identity2.lib"}) {
        std::error_code error;
        if (const auto size = std::filesystem::file_size(workFolder + file, error); !error)
            total += size;
    }
    // Missing files add nothing to the total. A total that is too large also sets codeFound, so
    // the caller takes the refusal branch and does not treat it as having no code.
    if (total > kMaxCodeSize) {
        merged.codeFound = true;
        merged.tooLarge = true;
        return merged;
    }
    const auto code = readWhole(workFolder + "identity.qexe");
    // Without the code file, codeFound stays false and no library is looked at.
    if (!code) return merged;
    merged.codeFound = true;
    merged.code = *code;
    for (const char* library : {"_identity.lib", "_identity2.lib"}) {
        const std::string path = workFolder + library;
        std::error_code error;
        // An absent library is skipped silently; one that exists but cannot be read clears
        // librariesRead.
        if (!std::filesystem::exists(path, error)) continue;
        const auto text = readWhole(path);
        if (!text) {
            merged.librariesRead = false;
            continue;
        }
        // Code without a final line break would join its last line with the library's first.
        const auto last = merged.code.empty()
                              ? '\n'
                              : static_cast<char>(~static_cast<unsigned char>(merged.code.back()));
        // The stored code is inverted, so its last byte is inverted back before the test. Empty
        // code counts as ending in a line break and gets no separator.
        if (last != '\r' && last != '\n') merged.code += "\xF2\xF5"; // CR LF, inverted
        merged.code += *text;
    }
    return merged;
}

void finishRun(Engine& engine) {
    PackageState& package = stateOf<PackageState>(engine);
    if (!package.KeepWorkFolder && !package.WorkFolder.empty()) DeleteFolder(package.WorkFolder);
    package.closeCounters();
}

void DeleteFolder(const std::string& folder) {
    std::error_code error;
    if (!std::filesystem::is_directory(folder, error)) return;
    for (const auto& entry : std::filesystem::directory_iterator(folder, error)) {
        if (entry.is_directory(error)) continue;
        if (!std::filesystem::remove(entry.path(), error))
            return; // a file still in use: the rest and the folder stay
    }
    // Start-up made the work folder the current one, so the current directory moves to the
    // temporary folder before the removal.
    std::filesystem::current_path(std::filesystem::temp_directory_path(error), error);
    std::filesystem::remove(folder, error); // fails, as it should, when sub-folders remain
}

} // namespace zov
