// zov info PACKAGE
// Shows the header fields and the directory: each entry's stored size, its plain size and its
// stored name.
#include "info_tool.h"

#include "package_format.h"
#include "tool_options.h"
#include "tool_status.h"

#include <iomanip>
#include <iostream>
#include <optional>
#include <string>

namespace zov::tool {

namespace {

constexpr std::string_view kUsage =
    "usage: zov info PACKAGE\n"
    "\n"
    "Shows the header of PACKAGE (ids and texts) and its directory: for each entry the bytes\n"
    "stored, the size of the plain file (for a compressed entry, the length its compressed\n"
    "data records; ? when that cannot be read) and the stored name. Compressed entries are\n"
    "stored under their name followed by __.\n"
    "\n"
    "  -h, --help  show this help\n";

constexpr std::string_view kArguments[] = {"PACKAGE"};
// The option table is empty ({}), so any dash word other than -h or --help is refused as unknown.
constexpr ToolCommandLine kCommandLine{"info", kUsage, {}, kArguments};

void printHeader(const PackageDirectory& directory) {
    const PackageHeader& header = directory.header;
    // The count shown is the header's raw field, not the number of entries read, so it still shows
    // what the header claims when the directory is damaged.
    std::string_view fileCount = directory.fileCountField;
    // Trailing spaces are trimmed: for "12  ", find_last_not_of gives 1, so 4 - 2 = 2 bytes are
    // removed. For an all-space field, npos + 1 wraps to 0 and the whole field is removed.
    fileCount.remove_suffix(fileCount.size() - (fileCount.find_last_not_of(' ') + 1));
    std::cout << "package id:  " << shownText(header.packageId) << "\n"
              << "origin id:   " << shownText(header.originId) << "\n"
              << "family id:   " << shownText(header.familyId) << "\n"
              << "short text:  " << shownText(header.shortText) << "\n"
              << "long text:   " << shownText(header.longText) << "\n"
              << "files:       " << shownText(fileCount) << "\n";
}

void printEntries(const PackageDirectory& directory) {
    std::cout << "\n"
              << std::setw(12) << "stored" << std::setw(12) << "plain"
              << "  name\n";
    for (const PackageEntry& entry : directory.entries) {
        // The second setw applies to whichever of the three values follows, which keeps the plain
        // column aligned.
        std::cout << std::setw(12) << entry.size << std::setw(12);
        // An entry that is not compressed is stored as it is, so its plain size equals its stored
        // size.
        if (!entry.compressed())
            std::cout << entry.size;
        else if (entry.plainSize)
            std::cout << *entry.plainSize;
        else
            std::cout << "?";
        std::cout << "  " << shownText(entry.name) << "\n";
    }
}

} // namespace

int runInfo(std::span<const std::string_view> args) {
    int status = kSuccess;
    const std::optional<ParsedArgs> parsed = parseArgs(kCommandLine, args, status);
    if (!parsed) return status;
    const std::string& package = parsed->arguments[0];

    const PackageDirectory directory = ReadPackageDirectory(package, true);
    // The header is printed only when the file could be opened and holds at least kHeaderSize
    // bytes; a shorter file gets only the error below.
    const bool haveHeader = directory.error != PackageError::Missing &&
                            directory.error != PackageError::Unreadable &&
                            directory.fileSize >= kHeaderSize;
    // What could be read is shown even when the directory is refused: it helps to see why.
    if (haveHeader) printHeader(directory);
    if (directory.error != PackageError::None) {
        std::cerr << "zov info: " << package << ": " << describe(directory.error);
        if (directory.error == PackageError::BadEntrySize)
            std::cerr << " (entry " << directory.badEntry + 1 << ")";
        if (directory.error == PackageError::Truncated && directory.fileSize < kHeaderSize)
            std::cerr << " (" << directory.fileSize << " bytes, shorter than the header)";
        std::cerr << "\n";
        return kFailure;
    }
    // The entries are printed only for a directory read without error; every error has returned
    // before this point.
    printEntries(directory);
    return kSuccess;
}

} // namespace zov::tool
