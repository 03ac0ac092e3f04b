/*
 * Works out where work folders and counters live, creates and checks the per-user base, and makes
 * each run's uniquely named work folder. createWorkFolder joins a base, the sanitized package id
 * and a RandomId drawn from the source passed in, retrying on name clashes.
 */
#include "work_folder.h"

#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <fcntl.h>
#include <random>
#include <sys/stat.h>
#include <unistd.h>

namespace zov {

RandomSource clockSeededRandom() {
    // XOR with the process id lets two processes started in the same clock tick still get
    // different seeds.
    const auto seed = static_cast<std::uint32_t>(
        std::chrono::system_clock::now().time_since_epoch().count() ^ ::getpid());
    // The generator lives inside the lambda and advances on each call; each copy of the
    // RandomSource carries its own state.
    return [generator = std::mt19937(seed)]() mutable { return generator(); };
}

std::string RandomId(const RandomSource& next) {
    std::string id;
    id.reserve(16);
    // A 'D' draws next() % 10 as a digit, any other letter next() % 26 as a capital: a draw of 37
    // gives '7' or 'L'.
    for (const char kind : std::string_view("DDLLLLDDDDLLLLDD")) {
        if (kind == 'D')
            id.push_back(static_cast<char>('0' + next() % 10));
        else
            id.push_back(static_cast<char>('A' + next() % 26));
    }
    return id;
}

std::string workBaseFolderPath(const char* xdgRuntimeDir, unsigned uid) {
    // Only an absolute path is used; an unset or relative value such as "run" falls back to /tmp.
    if (xdgRuntimeDir != nullptr && xdgRuntimeDir[0] == '/') {
        std::string path = xdgRuntimeDir;
        if (!path.ends_with('/')) path.push_back('/');
        return path + "duzedizuv/";
    }
    return "/tmp/duzedizuv-" + std::to_string(uid) + "/";
}

std::string defaultWorkBaseFolder() {
    return workBaseFolderPath(std::getenv("XDG_RUNTIME_DIR"), ::getuid());
}

std::string_view describe(FolderCheck check) {
    switch (check) {
    case FolderCheck::Ok:
        return "ready";
    case FolderCheck::CannotCreate:
        return "cannot be created";
    case FolderCheck::NotAFolder:
        return "is not a folder";
    case FolderCheck::NotOurs:
        return "belongs to another user";
    }
    return "unknown";
}

FolderCheck prepareOwnFolder(const std::string& folder) {
    // Without the final "/": with it, a link to a folder would be followed.
    std::string path = folder;
    while (path.size() > 1 && path.ends_with('/'))
        path.pop_back();
    // An existing entry is no error here; the checks below decide whether it can be used.
    if (::mkdir(path.c_str(), 0700) != 0 && errno != EEXIST) return FolderCheck::CannotCreate;
    // Checked through a descriptor that refuses links, so that what is checked is what is used.
    const int fd = ::open(path.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
    // ENOENT here means the entry vanished after mkdir; any other failure, such as a link refused
    // by O_NOFOLLOW, is NotAFolder.
    if (fd < 0) return errno == ENOENT ? FolderCheck::CannotCreate : FolderCheck::NotAFolder;
    struct stat info {};
    FolderCheck result = FolderCheck::Ok;
    if (::fstat(fd, &info) != 0 || !S_ISDIR(info.st_mode))
        result = FolderCheck::NotAFolder;
    else if (info.st_uid != ::geteuid())
        result = FolderCheck::NotOurs;
    else if ((info.st_mode & 07777) != 0700 && ::fchmod(fd, 0700) != 0)
        result = FolderCheck::CannotCreate;
    ::close(fd);
    return result;
}

std::string safeNameComponent(std::string_view packageId) {
    std::string safe(packageId);
    for (char& c : safe) {
        const bool plain = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') ||
                           (c >= '0' && c <= '9') || c == '_' || c == '-';
        // Each byte of a multi-byte character is replaced on its own, so a two-byte UTF-8 letter
        // becomes "__".
        if (!plain) c = '_';
    }
    return safe;
}

std::optional<std::string> createWorkFolder(const std::string& base, std::string_view packageId,
                                            const RandomSource& random) {
    const std::string prefix = base + safeNameComponent(packageId) + "-";
    // Only a name clash (EEXIST) draws another id, for up to 16 tries; any other mkdir error ends
    // at once.
    for (int attempt = 0; attempt < 16; ++attempt) {
        const std::string folder = prefix + RandomId(random);
        if (::mkdir(folder.c_str(), 0700) == 0) return folder + "/";
        if (errno != EEXIST) return std::nullopt;
    }
    return std::nullopt;
}

} // namespace zov
