// Extraction of a package: into a destination folder for the authoring tools, or, at start-up,
// into a fresh work folder with the package and family counters opened.
#pragma once

#include "package_format.h"
#include "package_state.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace zov {

enum class SkipReason {
    UnsafeName,   // the name has "/" or "\", is "." or "..", or is empty: it would leave the folder
    CannotCreate, // the file cannot be created (a missing destination, a link in the way...)
    WriteFailed,  // writing or reading failed part way
    DamagedStream, // a compressed file that is not LZHUF data, or records more than it holds
};

std::string_view describe(SkipReason reason);

struct SkippedEntry {
    std::string name; // the stored name
    SkipReason reason;
};

struct ExtractResult {
    PackageError error = PackageError::None;
    std::vector<std::string> extracted; // the plain names written, in directory order
    std::vector<SkippedEntry> skipped;  // selected entries that were not written

    bool ok() const { return error == PackageError::None; }
};

// Prepares a "^^" list of names for matching: lower case, each name followed by "__".
std::string prepareFilter(std::string_view filter);
// An entry is selected by the empty filter, or when its lower-case stored name occurs anywhere
// in the prepared filter (so "main.txt" selects "main.txt__", and "abc.txt" also "c.txt").
bool filterSelects(std::string_view preparedFilter, std::string_view storedName);

// A name that stays inside the folder it is appended to.
bool isSafeEntryName(std::string_view name);

// Extracts the selected entries of `packagePath`. With `startup` false they go into
// `destination` (an existing folder; a final "/" is optional). With `startup` true the
// destination is ignored: the package and family counters are opened and the files go into a
// new work folder stored in `state.WorkFolder`. Both modes first read the header into
// `state.CurrentHeader`; nothing is written unless the whole directory is sound.
ExtractResult ExtractPackage(PackageState& state, const std::string& packagePath,
                             const std::string& destination, std::string_view filter, bool startup);

} // namespace zov
