/*
 * Unpacks a package's entries into a folder. ExtractPackage opens the package and reads and checks
 * its whole directory, copying the header into the state, before writing anything. At start-up it
 * first opens the counters and makes a fresh work folder that replaces the destination. Each entry
 * the prepared filter selects goes to EntryWriter in directory order. EntryWriter either copies
 * stored bytes or expands LZHUF data, and it records each result in the shared ExtractResult.
 */
#include "package_extract.h"

#include "file_io.h"
#include "lzhuf.h"

#include <algorithm>
#include <unistd.h>

namespace zov {

namespace {

constexpr std::size_t kCopyChunk = 1 << 20;

// Writes the entries of one package into one folder, reusing its buffers from file to file.
class EntryWriter {
public:
    // The writer keeps a reference to the caller's result, so that result must outlive it;
    // `package` is borrowed and is not closed here.
    EntryWriter(int package, std::string folder, ExtractResult& result)
        : package_(package), folder_(std::move(folder)), result_(result) {}

    void write(const PackageEntry& entry);

private:
    bool copyStored(const PackageEntry& entry, int target);
    // Nothing written yet: the stream is checked before the target is made.
    void expandStored(const PackageEntry& entry, const std::string& path);
    void skip(const PackageEntry& entry, SkipReason reason) {
        result_.skipped.push_back({entry.name, reason});
    }

    int package_;
    std::string folder_;
    ExtractResult& result_;
    // One buffer is reused by every entry, growing to the largest stored size expanded so far.
    std::string buffer_;
};

void EntryWriter::write(const PackageEntry& entry) {
    const std::string plainName = entry.plainName();
    // Both names are checked: an entry stored as "__" has an empty plain name and is refused.
    if (!isSafeEntryName(entry.name) || !isSafeEntryName(plainName))
        return skip(entry, SkipReason::UnsafeName);
    const std::string path = folder_ + plainName;
    if (entry.compressed()) return expandStored(entry, path);

    FileDescriptor target = createForWriting(path, false);
    if (!target.valid()) return skip(entry, SkipReason::CannotCreate);
    // A failed copy or close removes the partial file, so a skipped entry leaves nothing behind.
    if (!copyStored(entry, target.get()) || !target.close()) {
        ::unlink(path.c_str());
        return skip(entry, SkipReason::WriteFailed);
    }
    result_.extracted.push_back(plainName);
}

bool EntryWriter::copyStored(const PackageEntry& entry, int target) {
    // A zero-size entry leaves the loop unentered and produces an empty file.
    buffer_.resize(static_cast<std::size_t>(std::min<std::uint64_t>(entry.size, kCopyChunk)));
    for (std::uint64_t done = 0; done < entry.size;) {
        const auto piece =
            static_cast<std::size_t>(std::min<std::uint64_t>(entry.size - done, kCopyChunk));
        // Reads are positional at entry.offset + done, so the package descriptor's own position is
        // never relied on.
        if (!readExactlyAt(package_, buffer_.data(), piece, entry.offset + done)) return false;
        if (!writeAll(target, std::string_view(buffer_.data(), piece))) return false;
        done += piece;
    }
    return true;
}

void EntryWriter::expandStored(const PackageEntry& entry, const std::string& path) {
    // The stored size lies inside the package (the directory was checked), so this buffer is
    // never larger than the file.
    buffer_.resize(static_cast<std::size_t>(entry.size));
    if (!readExactlyAt(package_, buffer_.data(), buffer_.size(), entry.offset))
        return skip(entry, SkipReason::WriteFailed);
    const std::string_view stream = buffer_;
    // An empty entry, or one that records no length, is an empty file: the builder stores an
    // empty file as the 5-byte header alone.
    std::uint32_t length = 0;
    if (!stream.empty()) {
        // The first byte must carry the LZHUF signature before any length is trusted.
        if (static_cast<unsigned char>(stream[0]) != kLzhufSignature)
            return skip(entry, SkipReason::DamagedStream);
        // A stream too short to record a length counts as length 0 and yields an empty file.
        length = lzhufRecordedLength(stream).value_or(0);
        // A recorded length beyond what a stream of this size can expand to is refused before the
        // target exists.
        if (length > lzhufLongestExpansion(stream.size()))
            return skip(entry, SkipReason::DamagedStream);
    }

    FileDescriptor target = createForWriting(path, false);
    if (!target.valid()) return skip(entry, SkipReason::CannotCreate);
    // With length 0 the target is created and left empty.
    if (length > 0) {
        const int fd = target.get();
        const CodecStatus status = expandToSink(
            stream, [fd](std::string_view piece) { return writeAll(fd, piece); }, length);
        if (status != CodecStatus::Ok || !target.close()) {
            ::unlink(path.c_str());
            return skip(entry, SkipReason::WriteFailed);
        }
    }
    result_.extracted.push_back(entry.plainName());
}

// Start-up: the counters of the package and its family, then a fresh work folder.
bool enterWorkFolder(PackageState& state) {
    // The running family is taken from the header just read, and both counters are opened before
    // the work folder is attempted.
    state.RunningFamilyId = state.CurrentHeader.familyId;
    state.openCounter(std::string(kCounterPrefix) + state.CurrentHeader.packageId);
    state.openCounter(std::string(kCounterPrefix) + state.RunningFamilyId);
    FolderCheck why = FolderCheck::Ok;
    const std::string base = state.preparedBaseFolder(&why);
    std::optional<std::string> folder;
    if (!base.empty()) folder = createWorkFolder(base, state.CurrentHeader.packageId, state.random);
    if (!folder) {
        // When the base folder checked Ok but the work folder could not be made, the message
        // reports CannotCreate instead of Ok.
        if (state.showMessage)
            state.showMessage(
                "Cannot make a work folder in " + state.baseFolder + ": it " +
                std::string(describe(why == FolderCheck::Ok ? FolderCheck::CannotCreate : why)));
        return false;
    }
    state.WorkFolder = *folder;
    return true;
}

} // namespace

std::string_view describe(SkipReason reason) {
    switch (reason) {
    case SkipReason::UnsafeName:
        return "unsafe name";
    case SkipReason::CannotCreate:
        return "cannot be created";
    case SkipReason::WriteFailed:
        return "write failed";
    case SkipReason::DamagedStream:
        return "damaged compressed data";
    }
    return "unknown";
}

// "Main.TXT^^b.q" becomes "main.txt__^^b.q__". An empty filter becomes "__" alone.
std::string prepareFilter(std::string_view filter) {
    std::string prepared;
    const std::string lower = lowerAscii(filter);
    for (std::size_t start = 0;;) {
        const std::size_t separator = lower.find("^^", start);
        prepared.append(lower, start,
                        separator == std::string::npos ? std::string::npos : separator - start);
        if (separator == std::string::npos) break;
        prepared.append("__^^");
        start = separator + 2;
    }
    return prepared.append("__");
}

bool filterSelects(std::string_view preparedFilter, std::string_view storedName) {
    // A prepared filter of exactly "__" comes only from an empty filter and selects every entry.
    return preparedFilter == kCompressedSuffix ||
           preparedFilter.find(lowerAscii(storedName)) != std::string_view::npos;
}

bool isSafeEntryName(std::string_view name) {
    // Names with a backslash are refused too, not just "/".
    return !name.empty() && name != "." && name != ".." &&
           name.find_first_of("/\\") == std::string_view::npos;
}

ExtractResult ExtractPackage(PackageState& state, const std::string& packagePath,
                             const std::string& destination, std::string_view filter,
                             bool startup) {
    ExtractResult result;
    const FileDescriptor package = openPackage(packagePath, result.error);
    if (!package.valid()) return result;
    const PackageDirectory directory = readPackageDirectoryFrom(package.get());
    // Every outcome but Unreadable still stores the header read, even when the directory itself is
    // refused.
    if (directory.error != PackageError::Unreadable) state.CurrentHeader = directory.header;
    if (directory.error != PackageError::None) {
        result.error = directory.error;
        return result;
    }

    std::string folder = destination;
    if (startup) {
        if (!enterWorkFolder(state)) {
            result.error = PackageError::WorkFolderUnavailable;
            return result;
        }
        // At start-up the destination argument is ignored, and the work folder path is used as it
        // is.
        folder = state.WorkFolder;
    } else if (!folder.empty() && !folder.ends_with('/')) {
        folder.push_back('/');
    }

    const std::string prepared = prepareFilter(filter);
    EntryWriter writer(package.get(), folder, result);
    // Skipped entries do not stop the loop; a failure on one entry only adds to result.skipped.
    for (const PackageEntry& entry : directory.entries)
        if (filterSelects(prepared, entry.name)) writer.write(entry);
    return result;
}

} // namespace zov
