// The package container: a 305-byte header, a directory of 57-byte entries, then the stored
// files one after another. Every header and directory field is fixed-width text.
//
//   offset  width  field
//        0      1  marker (0x5A from the builder; readers ignore it)
//        1     10  familyId     text up to the first NUL or the end of the field;
//       11     16  packageId    writers fill the rest with NULs
//       27     16  originId
//       43     50  shortText
//       93    200  longText
//      293     12  fileCount    decimal, then spaces
//      305  57 × n directory:   sizeText (12, decimal, then spaces), name (45, then spaces)
//
// A stored name ending in "__" holds its file compressed with LZHUF; the plain name lacks them.
#pragma once

#include "file_io.h"

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace zov {

inline constexpr std::size_t kHeaderSize = 305;
inline constexpr std::size_t kEntrySize = 57;
inline constexpr std::size_t kFamilyIdWidth = 10;
inline constexpr std::size_t kPackageIdWidth = 16;
inline constexpr std::size_t kOriginIdWidth = 16;
inline constexpr std::size_t kShortTextWidth = 50;
inline constexpr std::size_t kLongTextWidth = 200;
inline constexpr std::size_t kCountWidth = 12; // fileCount and sizeText
inline constexpr std::size_t kNameWidth = 45;
inline constexpr char kPackageMarker = 0x5A;
// Readers hold at most this many directory entries; the builder packs at most one fewer.
inline constexpr std::uint64_t kMaxDirectoryEntries = 5000;
inline constexpr std::size_t kMaxPackedFiles = 4999;
inline constexpr std::string_view kCompressedSuffix = "__";

struct PackageHeader {
    std::string familyId;  // at most 10 characters
    std::string packageId; // at most 16
    std::string originId;  // at most 16
    std::string shortText; // at most 50
    std::string longText;  // at most 200
};

struct PackageEntry {
    std::string name;         // the stored name
    std::uint64_t size = 0;   // bytes stored
    std::uint64_t offset = 0; // where the stored bytes start in the package
    // For a compressed entry, the length its LZHUF header records (the plain file's size).
    std::optional<std::uint32_t> plainSize;

    bool compressed() const { return name.ends_with(kCompressedSuffix); }
    std::string plainName() const {
        return compressed() ? name.substr(0, name.size() - kCompressedSuffix.size()) : name;
    }
};

// Why a package could not be read or extracted.
enum class PackageError {
    None,
    Missing,               // no such file
    Unreadable,            // the file cannot be opened or read
    Truncated,             // the header, the directory or a stored file runs past the end
    BadFileCount,          // fileCount is not a decimal number
    TooManyEntries,        // fileCount is above 5000
    BadEntrySize,          // a sizeText is not a decimal number
    WorkFolderUnavailable, // start-up could not make its work folder
};

std::string_view describe(PackageError error);

struct PackageDirectory {
    PackageError error = PackageError::None;
    PackageHeader header;       // as read, even when the directory is refused
    std::string fileCountField; // the raw field up to its first NUL
    std::vector<PackageEntry> entries;
    std::size_t badEntry = 0; // with BadEntrySize: the index of the entry
    std::uint64_t fileSize = 0;
};

// Opens a package for reading; on failure `error` tells Missing from Unreadable.
FileDescriptor openPackage(const std::string& path, PackageError& error);

// Reads and checks the header and the directory: every stored file must lie inside the package.
// With `withPlainSizes`, the LZHUF header of every compressed entry is read for its plain size.
PackageDirectory ReadPackageDirectory(const std::string& path, bool withPlainSizes = false);
// The same for a package already open.
PackageDirectory readPackageDirectoryFrom(int fd, bool withPlainSizes = false);

// packageId^^originId^^shortText^^longText^^familyId^^fileCount, with fileCount as its raw 12
// characters up to a NUL; nothing when the file does not exist.
std::optional<std::string> ReadHeaderText(const std::string& path);

// `text` with the letters A to Z in lower case, as names are compared in filters.
std::string lowerAscii(std::string_view text);

// Text field rules shared by the reader and the builder.
std::string readTextField(std::string_view field);
// A count field (fileCount, sizeText): cut at a NUL, blanks and control characters stripped,
// then decimal digits only.
std::optional<std::uint64_t> readCountField(std::string_view field);
// A name field: blanks and control characters stripped from both ends, cut at a NUL.
std::string readNameField(std::string_view field);
void writeTextField(char* field, std::size_t width, std::string_view value);
void writeSpacedField(char* field, std::size_t width, std::string_view value);

// The header and directory image of a package holding `entries`, 305 + 57 × n bytes.
std::string layOutDirectory(const PackageHeader& header, const std::vector<PackageEntry>& entries);

} // namespace zov
