// disk.drive.list()                 the drive letters, such as C^^D^^E
// disk.drive.type(letter)           Removable, Hard disk, Network, CD-Rom, RamDisk, Unknown
//                                   or Does not exist
// disk.drive.freespace(letter, mb)  free space for the user in KB, or MB when mb is 1
// disk.drive.totalspace(letter, mb) disk.drive.ffreespace(letter, mb)   (32-bit arithmetic)
// disk.drive.label(letter)          disk.drive.sysname(letter)
// Letters name the mounted file systems as disk_drives.h describes.
#include "disk_drives.h"
#include "disk_keywords.h"
#include "engine.h"

#include <algorithm>
#include <cstdint>
#include <sys/statvfs.h>

namespace zov {
namespace {

std::optional<struct statvfs> driveSpace(const Statement& statement) {
    const auto drive = findDrive(statement.args.text(0));
    struct statvfs space {};
    if (!drive || ::statvfs(drive->root.c_str(), &space) != 0) return std::nullopt;
    return space;
}

// Bytes in KB, or in MB when A1 is "1", as the decimal text of the low 32 bits.
std::string inUnits(const Statement& statement, std::uint64_t bytes) {
    const std::uint64_t units = bytes / 1024 / (statement.args.flag(1) ? 1024 : 1);
    return std::to_string(static_cast<std::uint32_t>(units));
}

CommandResult list(Engine&, Statement&) {
    std::vector<char> letters;
    for (const auto& drive : mountedDrives())
        letters.push_back(drive.letter);
    if (std::find(letters.begin(), letters.end(), 'C') == letters.end()) letters.push_back('C');
    std::sort(letters.begin(), letters.end());
    std::string joined;
    for (const char letter : letters) {
        if (!joined.empty()) joined += "^^";
        joined += letter;
    }
    return joined;
}

CommandResult type(Engine&, Statement& statement) {
    const auto drive = findDrive(statement.args.text(0));
    return std::string(drive ? driveType(*drive) : "Does not exist");
}

CommandResult freeSpace(Engine&, Statement& statement) {
    const auto space = driveSpace(statement);
    return inUnits(statement, space ? std::uint64_t{space->f_bavail} * space->f_frsize : 0);
}

CommandResult totalSpace(Engine&, Statement& statement) {
    const auto space = driveSpace(statement);
    return inUnits(statement, space ? std::uint64_t{space->f_blocks} * space->f_frsize : 0);
}

// The older form: bytes per cluster times free clusters, both 32-bit, in 32-bit arithmetic, so
// the product wraps for 4 GiB or more.
CommandResult fixedFreeSpace(Engine&, Statement& statement) {
    const auto space = driveSpace(statement);
    const std::uint32_t bytes = space ? static_cast<std::uint32_t>(space->f_frsize) *
                                            static_cast<std::uint32_t>(space->f_bavail)
                                      : 0;
    return std::to_string(bytes / 1024 / (statement.args.flag(1) ? 1024 : 1));
}

CommandResult label(Engine&, Statement& statement) {
    const auto drive = findDrive(statement.args.text(0));
    return drive ? volumeLabel(*drive) : std::string();
}

CommandResult systemName(Engine&, Statement& statement) {
    const auto drive = findDrive(statement.args.text(0));
    return drive ? drive->fileSystem : std::string();
}

constexpr CommandEntry kDriveKeywords[] = {
    {"list", list},
    {"type", type},
    {"ffreespace", fixedFreeSpace},
    {"freespace", freeSpace},
    {"totalspace", totalSpace},
    {"label", label},
    {"sysname", systemName},
};

} // namespace

std::span<const CommandEntry> diskDriveKeywords() {
    return kDriveKeywords;
}

} // namespace zov
