#include "startup_rules.h"

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <system_error>

namespace zov {
namespace {

std::string lowerAscii(std::string_view text) {
    std::string lowered(text);
    for (char& c : lowered)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    return lowered;
}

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
    if (path.empty() && !ownExecutable.empty()) {
        const std::string own(ownExecutable);
        const std::string lowered = lowerAscii(own);
        path = lowered.ends_with(".exe") ? own.substr(0, own.size() - 4) + ".zov" : own + ".zov";
    }
    if (path.find(".zov") != std::string::npos) {
        std::error_code error;
        if (std::filesystem::is_regular_file(path, error)) return {path, {}};
        return {{}, "Cannot find " + path + "##" + versionText("ZovEngine version ")};
    }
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

// True when the code file ends with a line break (stored inverted), or is empty.
bool endsWithLineBreak(const std::string& code) {
    std::ifstream in(code, std::ios::binary | std::ios::ate);
    if (!in || in.tellg() <= 0) return true;
    in.seekg(-1, std::ios::end);
    const auto last = static_cast<unsigned char>(~static_cast<unsigned char>(in.get()));
    return last == '\r' || last == '\n';
}

bool mergeCodeLibraries(const std::string& workFolder) {
    const std::string code = workFolder + "identity.qexe";
    for (const char* library : {"_identity.lib", "_identity2.lib"}) {
        const std::string path = workFolder + library;
        std::error_code error;
        if (!std::filesystem::exists(path, error)) continue;
        // A code file without a final line break would join its last line with the library's
        // first one.
        const bool needsBreak = !endsWithLineBreak(code);
        std::ifstream in(path, std::ios::binary);
        std::ofstream out(code, std::ios::binary | std::ios::app);
        if (!in || !out) return false;
        if (needsBreak) out << "\xF2\xF5"; // CR LF, inverted
        out << in.rdbuf();
        if (!out) return false;
    }
    return true;
}

void DeleteFolder(const std::string& folder) {
    std::error_code error;
    if (!std::filesystem::is_directory(folder, error)) return;
    for (const auto& entry : std::filesystem::directory_iterator(folder, error)) {
        if (entry.is_directory(error)) continue;
        if (!std::filesystem::remove(entry.path(), error))
            return; // a file still in use: the rest and the folder stay
    }
    std::filesystem::current_path(std::filesystem::temp_directory_path(error), error);
    std::filesystem::remove(folder, error); // fails, as it should, when sub-folders remain
}

} // namespace zov
