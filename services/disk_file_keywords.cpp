// disk.file.copy(source, target, failifexists)   disk.file.move(source, target, failifexists)
// disk.file.delete(file)   disk.file.exists(file)   disk.file.size(file)
// disk.file.compress(source, target)   disk.file.expand(source, target)
// disk.file.list(pattern, variable)    disk.file.older(file, days * 1000)
// disk.file.date.get(file)             disk.file.date.set(file, packed)
// load, save and merge are in disk_content_keywords.cpp.
#include "disk_dos_time.h"
#include "disk_file_io.h"
#include "disk_keywords.h"
#include "disk_paths.h"
#include "engine.h"
#include "eval_int.h"
#include "lzhuf.h"

#include <cerrno>
#include <charconv>
#include <cstdint>
#include <ctime>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace zov {
namespace {

std::string pathArg(const Statement& statement, std::size_t index) {
    return diskPath(statement.args.text(index));
}

// Opens a file as "exists" and "size" see it: readable, not a folder, without waiting on a pipe.
std::optional<struct stat> openableFile(const std::string& path) {
    FileDescriptor file(::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC));
    struct stat info {};
    if (!file.valid() || ::fstat(file.get(), &info) != 0 || S_ISDIR(info.st_mode))
        return std::nullopt;
    return info;
}

// Sets only the modification time; a path that cannot be reached is left alone.
void setModificationTime(const std::string& path, std::time_t time) {
    const struct timespec times[2] = {{0, UTIME_OMIT}, {time, 0}};
    ::utimensat(AT_FDCWD, path.c_str(), times, 0);
}

CommandResult copy(Engine&, Statement& statement) {
    const Replace replace = statement.args.flag(2) ? Replace::OnlyWhenAbsent : Replace::Always;
    return BoolToText(
        copyFile(pathArg(statement, 0), pathArg(statement, 1), replace, CopiedMode::OwnerWritable));
}

// A rename where both names are on one file system, else a copy and a delete.
CommandResult move(Engine&, Statement& statement) {
    const std::string source = pathArg(statement, 0);
    const std::string target = pathArg(statement, 1);
    const Replace replace = statement.args.flag(2) ? Replace::OnlyWhenAbsent : Replace::Always;
    struct stat from {};
    struct stat to {};
    if (::stat(source.c_str(), &from) != 0 || !S_ISREG(from.st_mode)) return "0";
    // Neither a file onto itself, nor over a file that may not be written, nor over a node that
    // is no regular file (a FIFO or a device would be replaced by the moved file).
    if (::stat(target.c_str(), &to) == 0 &&
        ((to.st_dev == from.st_dev && to.st_ino == from.st_ino) || !S_ISREG(to.st_mode) ||
         ::access(target.c_str(), W_OK) != 0))
        return "0";
    if (renamePath(source, target, replace)) return "1";
    if (errno != EXDEV || !copyFile(source, target, replace, CopiedMode::Same)) return "0";
    return BoolToText(::unlink(source.c_str()) == 0);
}

CommandResult deleteFile(Engine&, Statement& statement) {
    return BoolToText(::unlink(pathArg(statement, 0).c_str()) == 0);
}

CommandResult exists(Engine&, Statement& statement) {
    return BoolToText(openableFile(pathArg(statement, 0)).has_value());
}

CommandResult size(Engine&, Statement& statement) {
    const auto info = openableFile(pathArg(statement, 0));
    return info ? std::to_string(info->st_size) : "-1";
}

// The codec holds its source in memory and opens it with waiting: only a regular file within the
// load bound goes to it. Anything else is refused ("0") before the target is touched.
bool codecSource(const std::string& path) {
    struct stat info {};
    return ::stat(path.c_str(), &info) == 0 && S_ISREG(info.st_mode) &&
           static_cast<std::uint64_t>(info.st_size) <= kMaxLoadBytes;
}

CommandResult compress(Engine&, Statement& statement) {
    const std::string source = pathArg(statement, 0);
    return BoolToText(codecSource(source) &&
                      Compress(source, pathArg(statement, 1)) == CodecStatus::Ok);
}

CommandResult expand(Engine&, Statement& statement) {
    const std::string source = pathArg(statement, 0);
    return BoolToText(codecSource(source) &&
                      Expand(source, pathArg(statement, 1)) == CodecStatus::Ok);
}

CommandResult list(Engine& engine, Statement& statement) {
    storeNames(engine, statement, matchingEntries(pathArg(statement, 0), EntryKind::Files));
    return std::nullopt;
}

CommandResult older(Engine&, Statement& statement) {
    constexpr std::time_t kDay = 24 * 60 * 60;
    const std::time_t days = statement.args.integer(1, 0) / 1000;
    setModificationTime(pathArg(statement, 0), std::time(nullptr) + days * kDay);
    return std::nullopt;
}

CommandResult dateGet(Engine&, Statement& statement) {
    struct stat info {};
    if (::stat(pathArg(statement, 0).c_str(), &info) != 0) return "-1";
    return std::to_string(packDosTime(info.st_mtim.tv_sec));
}

// The packed value as "date get" gives it, a plain decimal number, is read exactly: integer
// arithmetic keeps only 24 significant bits and would move the time by minutes. Other text
// goes through the integer arithmetic.
std::uint32_t packedArgument(const std::string& text) {
    std::int64_t value = 0;
    const char* end = text.data() + text.size();
    const auto parsed = std::from_chars(text.data(), end, value);
    if (parsed.ec == std::errc() && parsed.ptr == end && value >= INT32_MIN && value <= UINT32_MAX)
        return static_cast<std::uint32_t>(value);
    return static_cast<std::uint32_t>(EvalInt(text, 0));
}

CommandResult dateSet(Engine&, Statement& statement) {
    const std::string& packed = statement.args.text(1);
    const auto time =
        packed.empty() ? std::optional(std::time(nullptr)) : unpackDosTime(packedArgument(packed));
    if (time) setModificationTime(pathArg(statement, 0), *time);
    return std::nullopt;
}

constexpr CommandEntry kDateKeywords[] = {
    {"get", dateGet},
    {"set", dateSet},
};

constexpr CommandEntry kFileKeywords[] = {
    {"copy", copy},          {"compress", compress},
    {"expand", expand},      {"size", size},
    {"delete", deleteFile},  {"move", move},
    {"exists", exists},      {"list", list},
    {"older", older},        {"date", nullptr, kDateKeywords},
    {"load", loadKeyword},   {"save", saveKeyword},
    {"merge", mergeKeyword},
};

} // namespace

std::span<const CommandEntry> diskFileKeywords() {
    return kFileKeywords;
}

} // namespace zov
