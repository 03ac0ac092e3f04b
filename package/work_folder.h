// The per-user folder that holds every engine's work folder and the instance counters, and the
// work folder of one run: <base>/<package id>-<random id>/.
//
// The base is $XDG_RUNTIME_DIR/duzedizuv/ when that variable names an absolute path, otherwise
// /tmp/duzedizuv-<uid>/. It is created with mode 0700; an existing one must be a real directory
// (not a link) owned by the user, and is narrowed to 0700 if it is wider.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace zov {

// The pseudo-random sequence RandomId draws from.
using RandomSource = std::function<std::uint32_t()>;

// A source seeded from the clock, as the engine's start-up seeds its generator.
RandomSource clockSeededRandom();

// 16 characters: digit, digit, 4 upper-case letters, 4 digits, 4 letters, digit, digit.
std::string RandomId(const RandomSource& next);

// The base folder path for `xdgRuntimeDir` (may be null) and `uid`, ending with "/".
std::string workBaseFolderPath(const char* xdgRuntimeDir, unsigned uid);
// The same for this process's environment and user.
std::string defaultWorkBaseFolder();

enum class FolderCheck {
    Ok,
    CannotCreate, // the folder (or its parent) cannot be created
    NotAFolder,   // something else has the name, or it is a symbolic link
    NotOurs,      // another user owns it
};

std::string_view describe(FolderCheck check);

// Creates `path` with mode 0700, or checks that the existing one is ours and makes it 0700.
FolderCheck prepareOwnFolder(const std::string& path);

// `packageId` made safe as part of a folder or file name: bytes other than letters, digits, "_"
// and "-" become "_" (a package from outside could name "../" in its id).
std::string safeNameComponent(std::string_view packageId);

// Creates a fresh work folder <base><packageId>-<RandomId>/ (mode 0700) and returns its path;
// nothing when it cannot. A name already taken is never reused: another id is drawn.
std::optional<std::string> createWorkFolder(const std::string& base, std::string_view packageId,
                                            const RandomSource& random);

} // namespace zov
