/*
 * Packs the regular files of one folder into a package. selectFiles lists the folder in sorted
 * order and filters it. BuildPackage then opens each chosen file, retrying when it will not open.
 * packFile appends the file's bytes after space reserved for the directory, either compressed
 * whole or copied in chunks. Because the recorded sizes come from packFile, the header and
 * directory are written at offset zero only after every file is in place, and then the replacement
 * file is committed.
 */
#include "package_builder.h"

#include "file_io.h"
#include "lzhuf.h"
#include "replacement_file.h"

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>

namespace zov {

namespace {

constexpr std::size_t kCopyChunk = 1 << 20;

// "Photo.JPG" gives ".jpg", "a.b.TXT" gives ".txt", and "README" gives an empty string, which
// isMediaExtension treats as media.
std::string extensionOf(std::string_view name) {
    const std::size_t dot = name.rfind('.');
    return dot == std::string_view::npos ? std::string() : lowerAscii(name.substr(dot));
}

struct Selected {
    std::string name;
    bool compressed;
};

// Every directory item is returned, including "." and ".."; a folder that cannot be opened yields
// no names, so the build goes on with zero files.
std::vector<std::string> folderNames(const std::string& folder) {
    std::vector<std::string> names;
    DIR* dir = ::opendir(folder.c_str());
    if (dir == nullptr) return names;
    while (const dirent* item = ::readdir(dir))
        names.emplace_back(item->d_name);
    ::closedir(dir);
    std::sort(names.begin(), names.end());
    return names;
}

// Chooses the files to pack; false (with the code set) when the build must stop.
bool selectFiles(const std::string& folder, const BuildOptions& options, BuildResult& result,
                 std::vector<Selected>& selected) {
    const std::string filter = lowerAscii(options.filter);
    for (const std::string& name : folderNames(folder)) {
        struct stat info {};
        // stat follows links, so a link to a regular file is packed as that file; ".", ".." and
        // folders fail S_ISREG.
        if (::stat((folder + name).c_str(), &info) != 0 || !S_ISREG(info.st_mode)) continue;
        const std::string extension = extensionOf(name);
        if (extension == ".def") continue;
        if (extension == kSourceExtension && !options.admitSources) continue;
        // A substring match: the filter "main.txt^^b.png" admits "main.txt" and also "n.txt".
        if (!filter.empty() && filter.find(lowerAscii(name)) == std::string::npos) continue;
        // This comes before the underscore rule, so an over-long name stops the build even if it
        // would have been passed over.
        if (name.size() >= kNameWidth) {
            result.code = BuildCode::NameTooLong;
            result.file = name;
            return false;
        }
        // Passes over the "__" copies an earlier builder left behind (and names such as a_b).
        if (name.back() == '_' || (name.size() > 1 && name[name.size() - 2] == '_')) continue;
        // The suffix costs two characters, so a compressed plain name may have at most 43: a
        // 44-character "x.txt" name would need 46 of the 45.
        const bool compressed = !isMediaExtension(extension);
        if (compressed && name.size() + kCompressedSuffix.size() > kNameWidth) {
            result.code = BuildCode::NameTooLong;
            result.file = name;
            return false;
        }
        selected.push_back({name, compressed});
    }
    // This is checked only after the whole scan, and it lets at most 4999 files through.
    if (selected.size() > kMaxPackedFiles) {
        result.code = BuildCode::TooManyFiles;
        return false;
    }
    return true;
}

// There is one first attempt and then up to openRetries more, so the default 50 gives 51 attempts,
// and zero or less gives one. The result may still be invalid.
FileDescriptor openWithRetries(const std::string& path, const BuildOptions& options) {
    FileDescriptor file = openForReading(path);
    for (int attempt = 0; !file.valid() && attempt < options.openRetries; ++attempt) {
        if (options.betweenRetries)
            options.betweenRetries();
        else
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        file = openForReading(path);
    }
    return file;
}

enum class PackStep { Done, CannotRead, CannotWrite };

// Appends one file to the package and returns the bytes appended in `size`.
PackStep packFile(int source, bool compressed, int package, std::uint64_t offset,
                  std::uint64_t& size, std::string& buffer) {
    size = 0;
    if (compressed) {
        // The whole source is held in memory and compressed into the shared buffer, then written
        // with one positional write; a source too large for the codec counts as unreadable.
        const std::optional<std::string> content = readRest(source);
        if (!content) return PackStep::CannotRead;
        if (compressBytes(*content, buffer) == CodecStatus::SourceTooLarge)
            return PackStep::CannotRead;
        size = buffer.size();
        return writeAllAt(package, buffer, offset) ? PackStep::Done : PackStep::CannotWrite;
    }
    buffer.resize(kCopyChunk);
    for (;;) {
        const ssize_t got = ::read(source, buffer.data(), buffer.size());
        if (got < 0 && errno == EINTR) continue;
        if (got < 0) return PackStep::CannotRead;
        if (got == 0) return PackStep::Done;
        const std::string_view piece(buffer.data(), static_cast<std::size_t>(got));
        // Chunks land back to back at offset + size: from offset 476, the second 1 MiB chunk
        // starts at 476 + 1048576.
        if (!writeAllAt(package, piece, offset + size)) return PackStep::CannotWrite;
        size += piece.size();
    }
}

} // namespace

bool isMediaExtension(std::string_view extension) {
    // An empty substring is always found, so a name without an extension is media. ".txt" is not
    // found and is compressed.
    return extension != kSourceExtension &&
           kMediaExtensions.find(extension) != std::string_view::npos;
}

BuildResult BuildPackage(const std::string& sourceFolder, const std::string& packagePath,
                         const PackageHeader& header, const BuildOptions& options) {
    BuildResult result;
    std::string folder = sourceFolder;
    if (!folder.empty() && !folder.ends_with('/')) folder.push_back('/');
    std::vector<Selected> selected;
    if (!selectFiles(folder, options, result, selected)) return result;

    ReplacementFile package(packagePath, SpecialTarget::Refuse);
    if (!package.valid()) {
        result.code = BuildCode::CannotCreate;
        return result;
    }
    // The data goes after the directory; the directory is written last, with the sizes as
    // packed, so that each recorded size is exactly what follows in the file.
    std::uint64_t offset = kHeaderSize + kEntrySize * selected.size();
    std::string buffer;
    for (const Selected& file : selected) {
        const FileDescriptor source = openWithRetries(folder + file.name, options);
        PackageEntry entry;
        entry.name = file.compressed ? file.name + std::string(kCompressedSuffix) : file.name;
        entry.offset = offset;
        const PackStep step = source.valid() ? packFile(source.get(), file.compressed, package.fd(),
                                                        offset, entry.size, buffer)
                                             : PackStep::CannotRead;
        // A file that never opened also reports CannotOpen. Either failure clears the entries, and
        // commit is never reached.
        if (step != PackStep::Done) {
            result.code =
                step == PackStep::CannotRead ? BuildCode::CannotOpen : BuildCode::CannotCreate;
            result.file = file.name;
            result.entries.clear();
            return result;
        }
        offset += entry.size;
        result.entries.push_back(std::move(entry));
    }
    // Commit runs only after the directory write succeeds, and a failure of either is reported as
    // CannotCreate.
    if (!writeAllAt(package.fd(), layOutDirectory(header, result.entries), 0) ||
        !package.commit()) {
        result.code = BuildCode::CannotCreate;
        result.entries.clear();
    }
    return result;
}

} // namespace zov
