/*
 * Reads and writes the fixed-width package layout. readPackageDirectoryFrom fills the header from
 * its byte offsets, parses the count and each directory record with readCountField, and gives each
 * entry an offset by adding up the sizes. It refuses any package whose entries would run past the
 * end of the file. layOutDirectory is the writing side: it builds the same header and directory
 * bytes as one string. The field helpers hold the shared rules: text fields end at a NUL, count
 * and name fields are trimmed, and writers pad with NULs or spaces.
 */
#include "package_format.h"

#include "file_io.h"
#include "lzhuf.h"

#include <algorithm>
#include <array>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>

namespace zov {

namespace {

// These are byte offsets into the 305-byte header, each the previous offset plus that field's
// width: 1 + 10 = 11, 11 + 16 = 27, and so on up to 293 + 12 = 305.
constexpr std::size_t kFamilyIdAt = 1;
constexpr std::size_t kPackageIdAt = 11;
constexpr std::size_t kOriginIdAt = 27;
constexpr std::size_t kShortTextAt = 43;
constexpr std::size_t kLongTextAt = 93;
constexpr std::size_t kFileCountAt = 293;

// A blank is any byte up to 0x20 taken as unsigned, so control characters count as blanks and
// bytes of 0x80 or more do not.
bool isBlank(char c) {
    return static_cast<unsigned char>(c) <= ' ';
}

// Without a NUL, find returns npos and the whole field is kept.
std::string_view upToNul(std::string_view field) {
    return field.substr(0, std::min(field.find('\0'), field.size()));
}

// Only the ends are stripped: "  42 " gives "42", but "4 2" keeps its inner space.
std::string_view stripBlanks(std::string_view text) {
    while (!text.empty() && isBlank(text.front()))
        text.remove_prefix(1);
    while (!text.empty() && isBlank(text.back()))
        text.remove_suffix(1);
    return text;
}

using HeaderBytes = std::array<char, kHeaderSize>;

// Text fields are cut at a NUL but not trimmed, so trailing spaces stay part of the value.
PackageHeader readHeaderFields(const HeaderBytes& bytes) {
    const std::string_view all(bytes.data(), bytes.size());
    return {readTextField(all.substr(kFamilyIdAt, kFamilyIdWidth)),
            readTextField(all.substr(kPackageIdAt, kPackageIdWidth)),
            readTextField(all.substr(kOriginIdAt, kOriginIdWidth)),
            readTextField(all.substr(kShortTextAt, kShortTextWidth)),
            readTextField(all.substr(kLongTextAt, kLongTextWidth))};
}

// Reads up to the first 305 bytes; missing bytes stay NUL.
std::size_t readHeaderBytes(int fd, std::uint64_t fileSize, HeaderBytes& bytes) {
    // Filled first so that a file shorter than the header leaves its missing fields empty.
    bytes.fill('\0');
    const auto length = static_cast<std::size_t>(std::min<std::uint64_t>(fileSize, kHeaderSize));
    // The result is the number of bytes read, or 0 if the read failed; callers compare it with
    // kHeaderSize to detect a short header.
    return readExactlyAt(fd, bytes.data(), length, 0) ? length : 0;
}

} // namespace

std::string_view describe(PackageError error) {
    switch (error) {
    case PackageError::None:
        return "done";
    case PackageError::Missing:
        return "the package does not exist";
    case PackageError::Unreadable:
        return "the package cannot be read";
    case PackageError::Truncated:
        return "the package ends before its directory says";
    case PackageError::BadFileCount:
        return "the file count is not a number";
    case PackageError::TooManyEntries:
        return "the file count is above 5000";
    case PackageError::BadEntrySize:
        return "a file size is not a number";
    case PackageError::WorkFolderUnavailable:
        return "the work folder cannot be made";
    }
    // This is returned only for a value outside the listed enumerators.
    return "unknown";
}

std::string lowerAscii(std::string_view text) {
    std::string lower(text);
    for (char& c : lower)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c + 32);
    return lower;
}

std::string readTextField(std::string_view field) {
    return std::string(upToNul(field));
}

std::optional<std::uint64_t> readCountField(std::string_view field) {
    const std::string_view digits = stripBlanks(upToNul(field));
    // A field that is all blanks, or that starts with a NUL, is not a number.
    if (digits.empty()) return std::nullopt;
    std::uint64_t value = 0;
    for (const char c : digits) {
        // Any non-digit left after trimming rejects the field, including a sign or an inner space.
        if (c < '0' || c > '9') return std::nullopt;
        value = value * 10 + static_cast<std::uint64_t>(c - '0'); // 12 digits at most: no overflow
    }
    return value;
}

std::string readNameField(std::string_view field) {
    return std::string(stripBlanks(upToNul(field)));
}

void writeTextField(char* field, std::size_t width, std::string_view value) {
    const std::size_t length = std::min(value.size(), width);
    std::memcpy(field, value.data(), length);
    // The value is cut to the width, and the rest is NUL-filled: "abc" in a 10-byte field leaves 7
    // NULs.
    std::memset(field + length, '\0', width - length);
}

void writeSpacedField(char* field, std::size_t width, std::string_view value) {
    const std::size_t length = std::min(value.size(), width);
    std::memcpy(field, value.data(), length);
    // The same as writeTextField, but padded with spaces, as count and name fields require.
    std::memset(field + length, ' ', width - length);
}

FileDescriptor openPackage(const std::string& path, PackageError& error) {
    FileDescriptor file = openForReading(path);
    if (!file.valid())
        error =
            errno == ENOENT || errno == ENOTDIR ? PackageError::Missing : PackageError::Unreadable;
    return file;
}

PackageDirectory ReadPackageDirectory(const std::string& path, bool withPlainSizes) {
    PackageDirectory directory;
    const FileDescriptor file = openPackage(path, directory.error);
    return file.valid() ? readPackageDirectoryFrom(file.get(), withPlainSizes) : directory;
}

PackageDirectory readPackageDirectoryFrom(int fd, bool withPlainSizes) {
    PackageDirectory directory;
    struct stat info {};
    // Folders and special files are refused as unreadable before any byte is read.
    if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
        directory.error = PackageError::Unreadable;
        return directory;
    }
    directory.fileSize = static_cast<std::uint64_t>(info.st_size);

    HeaderBytes bytes;
    const std::size_t headerRead = readHeaderBytes(fd, directory.fileSize, bytes);
    directory.header = readHeaderFields(bytes);
    const std::string_view countField(bytes.data() + kFileCountAt, kCountWidth);
    // The raw count text is kept even when the count turns out to be invalid.
    directory.fileCountField = readTextField(countField);
    // A short file, or a header read that failed, stops here with the partial header already
    // stored.
    if (headerRead < kHeaderSize) {
        directory.error = PackageError::Truncated;
        return directory;
    }
    const std::optional<std::uint64_t> count = readCountField(countField);
    if (!count) {
        directory.error = PackageError::BadFileCount;
        return directory;
    }
    // Checked before anything is allocated for the directory.
    if (*count > kMaxDirectoryEntries) {
        directory.error = PackageError::TooManyEntries;
        return directory;
    }
    // With the count at most 5000, this is at most 305 + 285000, so it cannot overflow.
    const std::uint64_t dataStart = kHeaderSize + kEntrySize * *count;
    if (dataStart > directory.fileSize) {
        directory.error = PackageError::Truncated;
        return directory;
    }
    std::string table(static_cast<std::size_t>(kEntrySize * *count), '\0');
    if (!readExactlyAt(fd, table.data(), table.size(), kHeaderSize)) {
        directory.error = PackageError::Unreadable;
        return directory;
    }

    std::uint64_t offset = dataStart;
    directory.entries.reserve(static_cast<std::size_t>(*count));
    for (std::size_t i = 0; i < *count; ++i) {
        const std::string_view record = std::string_view(table).substr(i * kEntrySize, kEntrySize);
        const std::optional<std::uint64_t> size = readCountField(record.substr(0, kCountWidth));
        if (!size) {
            directory.error = PackageError::BadEntrySize;
            directory.badEntry = i;
            return directory;
        }
        // Because dataStart ≤ fileSize and each size admitted fits the remainder, offset never
        // exceeds fileSize and the subtraction cannot wrap.
        if (*size > directory.fileSize - offset) {
            directory.error = PackageError::Truncated;
            return directory;
        }
        PackageEntry entry;
        // The name is trimmed, so the padding spaces that layOutDirectory writes are removed
        // again.
        entry.name = readNameField(record.substr(kCountWidth, kNameWidth));
        entry.size = *size;
        entry.offset = offset;
        offset += *size;
        directory.entries.push_back(std::move(entry));
    }

    if (withPlainSizes) {
        for (PackageEntry& entry : directory.entries) {
            char lzhufHeader[kLzhufHeaderSize];
            // An entry too short for an LZHUF header, or one whose header cannot be read, keeps
            // plainSize empty.
            if (entry.compressed() && entry.size >= kLzhufHeaderSize &&
                readExactlyAt(fd, lzhufHeader, kLzhufHeaderSize, entry.offset))
                entry.plainSize =
                    lzhufRecordedLength(std::string_view(lzhufHeader, kLzhufHeaderSize));
        }
    }
    return directory;
}

std::optional<std::string> ReadHeaderText(const std::string& path) {
    const FileDescriptor file = openForReading(path);
    if (!file.valid()) return std::nullopt;
    HeaderBytes bytes;
    // If the size cannot be found, nothing is read and every field comes out empty; only a failed
    // open gives no result.
    readHeaderBytes(file.get(), fileSize(file.get()).value_or(0), bytes);
    const PackageHeader header = readHeaderFields(bytes);
    const std::string fileCount =
        readTextField(std::string_view(bytes.data() + kFileCountAt, kCountWidth));
    // packageId comes first and familyId fifth, which is not the order they have in the header.
    std::string text = header.packageId;
    for (const std::string* field :
         {&header.originId, &header.shortText, &header.longText, &header.familyId, &fileCount})
        text.append("^^").append(*field);
    return text;
}

std::string layOutDirectory(const PackageHeader& header, const std::vector<PackageEntry>& entries) {
    // The image is pre-filled with spaces, and every field below overwrites its own span.
    std::string image(kHeaderSize + kEntrySize * entries.size(), ' ');
    char* bytes = image.data();
    bytes[0] = kPackageMarker;
    writeTextField(bytes + kFamilyIdAt, kFamilyIdWidth, header.familyId);
    writeTextField(bytes + kPackageIdAt, kPackageIdWidth, header.packageId);
    writeTextField(bytes + kOriginIdAt, kOriginIdWidth, header.originId);
    writeTextField(bytes + kShortTextAt, kShortTextWidth, header.shortText);
    writeTextField(bytes + kLongTextAt, kLongTextWidth, header.longText);
    // With three entries the count field reads "3" followed by 11 spaces, and the image is 476
    // bytes.
    writeSpacedField(bytes + kFileCountAt, kCountWidth, std::to_string(entries.size()));
    char* record = bytes + kHeaderSize;
    for (const PackageEntry& entry : entries) {
        // Each record is its size in decimal padded to 12, then its stored name padded with spaces
        // to 45.
        writeSpacedField(record, kCountWidth, std::to_string(entry.size));
        writeSpacedField(record + kCountWidth, kNameWidth, entry.name);
        record += kEntrySize;
    }
    return image;
}

} // namespace zov
