// The package builder: packs the files of one folder into a package, compressing every file that
// is not a media file. The new package is written beside the target under a temporary name and
// renamed over it only when complete, so a failed build leaves an existing package as it was.
#pragma once

#include "package_format.h"

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace zov {

// The outcome, as the number the authoring command hands back to scripts.
enum class BuildCode : int {
    Written = 0,
    CannotCreate = 1, // the package cannot be created or written
    TooManyFiles = 2, // 5000 or more files were selected
    CannotOpen = 3,   // a selected file cannot be opened or read, even after the retries
    NameTooLong = 5,  // a selected name has 45 characters or more, or its stored name would
};

// Files whose extension occurs in this list (as a substring, so also ".mp" or ".r", and a name
// without an extension) are packed as they are; all others are compressed.
inline constexpr std::string_view kMediaExtensions =
    ".zov^^.jpg^^.mp3^^.mp4^^.wma^^.gif^^.swf^^.pdf^^.wmv^^.avi^^.qt^^.asf^^.divx^^.ivf^^.mov^^"
    ".mpg^^.mpeg^^.rm^^.viv^^.ram^^.ra";

// Script sources, packed only when admitted. ".q" is a fragment of ".qt" above, but sources are
// text and are always compressed (stored as "name.q__").
inline constexpr std::string_view kSourceExtension = ".q";

// `extension` from the last "." of a name on (empty without one), in lower case.
bool isMediaExtension(std::string_view extension);

struct BuildOptions {
    std::string filter;        // a "^^" list of names; a file is packed when its lower-case name
                               // occurs in the lower-case filter; empty packs every file
    bool admitSources = false; // also pack ".q" source files
    int openRetries = 50;      // further attempts to open a selected file that will not open
    // Runs between attempts (the engine keeps its windows responsive there); a 10 ms pause when
    // empty.
    std::function<void()> betweenRetries;
};

struct BuildResult {
    BuildCode code = BuildCode::Written;
    std::string file;                  // the name behind codes 3 and 5
    std::vector<PackageEntry> entries; // what was packed, in package order

    int value() const { return static_cast<int>(code); }
};

// Packs the files of `sourceFolder` (a final "/" is optional) into `packagePath`, with the five
// header fields of `header`. Files are taken in byte order of their names; folders, links to
// folders and special files are passed over, as are ".def" files, names whose last or
// next-to-last character is "_", and ".q" files unless admitted.
BuildResult BuildPackage(const std::string& sourceFolder, const std::string& packagePath,
                         const PackageHeader& header, const BuildOptions& options = {});

} // namespace zov
