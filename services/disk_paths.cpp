/*
 * Turns script paths into file system paths and lists folder entries whose names match a "*" and
 * "?" pattern. matchingEntries splits the pattern at its last "/", reads that folder, keeps the
 * names that matchesWildcard accepts, sorts them into files or folders with fstatat, and returns
 * them sorted.
 */
#include "disk_paths.h"

#include <algorithm>
#include <dirent.h>
#include <memory>
#include <sys/stat.h>

namespace zov {

std::string diskPath(std::string_view scriptPath) {
    std::string path(scriptPath);
    // Only backslashes change; case and everything else stay as given.
    std::replace(path.begin(), path.end(), '\\', '/');
    return path;
}

bool hasWildcard(std::string_view text) {
    return text.find_first_of("*?") != std::string_view::npos;
}

bool matchesWildcard(std::string_view pattern, std::string_view name) {
    if (pattern == "*.*") pattern = "*";
    // Greedy matching with one backtrack point: the last "*" seen absorbs one more character
    // whenever the rest fails to match.
    std::size_t p = 0, n = 0;
    // npos means no "*" has been seen yet, so a mismatch fails at once.
    std::size_t starPattern = std::string_view::npos, starName = 0;
    // Tracing "a*c" against "abbc": "a" matches, "*" is recorded at name position 1, "c" fails on
    // "b" twice and the star absorbs each "b", then "c" matches and the name ends with the pattern
    // used up, so the result is true.
    while (n < name.size()) {
        if (p < pattern.size() && (pattern[p] == '?' || pattern[p] == name[n])) {
            ++p;
            ++n;
        } else if (p < pattern.size() && pattern[p] == '*') {
            starPattern = p++;
            starName = n;
        } else if (starPattern != std::string_view::npos) {
            p = starPattern + 1;
            n = ++starName;
        } else {
            return false;
        }
    }
    // Stars left at the end match the empty rest, so "ab*" matches "ab".
    while (p < pattern.size() && pattern[p] == '*')
        ++p;
    return p == pattern.size();
}

std::vector<std::string> matchingEntries(const std::string& pattern, EntryKind kind) {
    const std::size_t slash = pattern.rfind('/');
    const std::string folder = slash == std::string::npos ? std::string(".")
                               : slash == 0               ? std::string("/")
                                                          : pattern.substr(0, slash);
    const std::string_view namePattern = slash == std::string::npos
                                             ? std::string_view(pattern)
                                             : std::string_view(pattern).substr(slash + 1);
    std::vector<std::string> names;
    const std::unique_ptr<DIR, int (*)(DIR*)> directory(::opendir(folder.c_str()), ::closedir);
    // A folder that cannot be opened gives an empty list, the same as no match.
    if (!directory) return names;
    while (const dirent* entry = ::readdir(directory.get())) {
        const std::string_view name = entry->d_name;
        if (name == "." || name == ".." || !matchesWildcard(namePattern, name)) continue;
        // Links count as what they point to, as they do when the entry is opened.
        struct stat info {};
        // A dangling link fails fstatat and counts as a file.
        const bool isFolder = ::fstatat(::dirfd(directory.get()), entry->d_name, &info, 0) == 0 &&
                              S_ISDIR(info.st_mode);
        if (isFolder == (kind == EntryKind::Folders)) names.emplace_back(name);
    }
    std::sort(names.begin(), names.end());
    return names;
}

} // namespace zov
