/*
 * Finds the mounted file systems to present as drive letters and reports their kind and label.
 * drivesFromMountInfo parses each line of the kernel's mountinfo table and keeps the mounts that
 * look like drives. It letters them in table order, with C for the root and D onward for the rest.
 * mountedDrives rereads the table on every call, so findDrive sees the current mounts. driveType
 * and volumeLabel then consult the device entries under /sys and /dev.
 */
#include "disk_drives.h"

#include <array>
#include <charconv>
#include <climits>
#include <cstdlib>
#include <dirent.h>
#include <fstream>
#include <iterator>
#include <memory>
#include <sstream>

namespace zov {
namespace {

constexpr std::size_t kMaxLabelLength = 128;

// Mounts of these types count as drives and are typed Network.
constexpr std::array<std::string_view, 14> kNetworkFileSystems = {
    "nfs", "nfs4", "cifs",      "smb3",       "smbfs",       "ncpfs",       "afs",
    "9p",  "ceph", "glusterfs", "fuse.sshfs", "fuse.rclone", "fuse.davfs2", "davfs"};

template <std::size_t N>
bool isOneOf(std::string_view word, const std::array<std::string_view, N>& words) {
    for (const auto candidate : words)
        if (word == candidate) return true;
    return false;
}

bool startsWith(std::string_view text, std::string_view prefix) {
    return text.substr(0, prefix.size()) == prefix;
}

// Replaces every `marker` followed by `digits` digits of `base` by the byte they give; other text
// stays as it is. Mount points and sources in mountinfo write blanks, tabs, line breaks and
// backslashes as "\" and three octal digits; udev writes unsafe characters of a label as "\x"
// and two hex digits.
std::string unescape(std::string_view text, std::string_view marker, std::size_t digits, int base) {
    std::string plain;
    for (std::size_t i = 0; i < text.size();) {
        // Example: "\040" with marker "\", 3 digits and base 8 gives 32, a blank. The digits must
        // all parse and stay below 256; otherwise the marker is copied as text.
        const std::size_t end = i + marker.size() + digits;
        unsigned value = 0;
        if (end <= text.size() && text.substr(i, marker.size()) == marker &&
            std::from_chars(text.data() + end - digits, text.data() + end, value, base).ptr ==
                text.data() + end &&
            value < 256) {
            plain.push_back(static_cast<char>(value));
            i = end;
        } else {
            plain.push_back(text[i++]);
        }
    }
    return plain;
}

bool isDriveMount(const MountedDrive& mount) {
    // Mounts under /snap/ are never drives, whatever their source.
    if (startsWith(mount.root, "/snap/")) return false;
    return mount.root == "/" || startsWith(mount.source, "/dev/") ||
           isOneOf(mount.fileSystem, kNetworkFileSystems) || startsWith(mount.root, "/media/") ||
           startsWith(mount.root, "/run/media/") || startsWith(mount.root, "/mnt/");
}

// One line: ID PARENT MAJOR:MINOR ROOT MOUNTPOINT OPTIONS [OPTIONAL...] - TYPE SOURCE SUPER.
std::optional<MountedDrive> parseMountLine(const std::string& line) {
    std::istringstream fields(line);
    std::string id, parent, device, root, mountPoint, options, word;
    if (!(fields >> id >> parent >> device >> root >> mountPoint >> options)) return std::nullopt;
    // Optional fields run up to the separator "-".
    while (fields >> word && word != "-")
        continue;
    MountedDrive mount;
    if (word != "-" || !(fields >> mount.fileSystem >> mount.source)) return std::nullopt;
    // A drive's root is the mount point, not the fourth field.
    mount.root = unescape(mountPoint, "\\", 3, 8);
    mount.source = unescape(mount.source, "\\", 3, 8);
    // MAJOR:MINOR names the device's entry under /sys/dev/block.
    mount.device = device;
    return mount;
}

std::string readSmallFile(const std::string& path) {
    std::ifstream file(path);
    return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
}

bool removableDevice(const std::string& device) {
    const std::string entry = "/sys/dev/block/" + device;
    // A partition's flag is its disk's, one folder up.
    const bool partition = !readSmallFile(entry + "/partition").empty();
    // An unreadable flag counts as not removable.
    return readSmallFile(entry + (partition ? "/../removable" : "/removable")).starts_with('1');
}

std::string resolved(const std::string& path) {
    char buffer[PATH_MAX];
    // Empty when the path does not resolve.
    return ::realpath(path.c_str(), buffer) ? std::string(buffer) : std::string();
}

} // namespace

std::vector<MountedDrive> drivesFromMountInfo(std::string_view mountInfo) {
    std::vector<MountedDrive> drives;
    std::istringstream lines{std::string(mountInfo)};
    for (std::string line; std::getline(lines, line);) {
        auto mount = parseMountLine(line);
        if (!mount || !isDriveMount(*mount)) continue;
        bool mountedOver = false;
        // A later mount on the same point hides the earlier one: it takes the earlier entry's
        // place and its letter.
        for (auto& drive : drives)
            if (drive.root == mount->root) {
                mount->letter = drive.letter;
                drive = *mount;
                mountedOver = true;
            }
        if (mountedOver) continue;
        if (mount->root == "/") {
            mount->letter = 'C';
        } else {
            // The next letter is one past the highest in use, so letters are never reused: with C
            // and E taken, the next is F. A mount is skipped once Z is taken.
            char next = 'D';
            for (const auto& drive : drives)
                if (drive.letter >= next) next = static_cast<char>(drive.letter + 1);
            if (next > 'Z') continue;
            mount->letter = next;
        }
        drives.push_back(*mount);
    }
    return drives;
}

std::vector<MountedDrive> mountedDrives() {
    return drivesFromMountInfo(readSmallFile("/proc/self/mountinfo"));
}

std::optional<MountedDrive> findDrive(std::string_view name) {
    if (name.empty()) return std::nullopt;
    // Only the first character counts, in either case: "c" and "C:" both name C.
    char letter = name[0];
    if (letter >= 'a' && letter <= 'z') letter = static_cast<char>(letter - 'a' + 'A');
    for (auto& drive : mountedDrives())
        if (drive.letter == letter) return drive;
    // The root is always there, even where the mount table is not readable.
    if (letter == 'C') return MountedDrive{'C', "/", {}, {}, {}};
    return std::nullopt;
}

std::string_view classifyDrive(std::string_view fileSystem, std::string_view source,
                               bool removable) {
    // The order matters: tmpfs and network mounts are typed before the /dev/ test, and /dev/sr
    // devices come out as CD-Rom rather than as a disk.
    if (fileSystem == "tmpfs" || fileSystem == "ramfs") return "RamDisk";
    if (isOneOf(fileSystem, kNetworkFileSystems)) return "Network";
    if (fileSystem == "iso9660" || fileSystem == "udf" || startsWith(source, "/dev/sr"))
        return "CD-Rom";
    if (startsWith(source, "/dev/")) return removable ? "Removable" : "Hard disk";
    return "Unknown";
}

std::string_view driveType(const MountedDrive& drive) {
    // A drive with no device is not looked up in /sys.
    return classifyDrive(drive.fileSystem, drive.source,
                         !drive.device.empty() && removableDevice(drive.device));
}

std::string volumeLabel(const MountedDrive& drive) {
    if (!startsWith(drive.source, "/dev/")) return {};
    const std::string device = resolved(drive.source);
    const std::string folder = "/dev/disk/by-label";
    // The folder is closed on every return.
    const std::unique_ptr<DIR, int (*)(DIR*)> labels(::opendir(folder.c_str()), ::closedir);
    if (device.empty() || !labels) return {};
    while (const dirent* entry = ::readdir(labels.get())) {
        if (entry->d_name[0] == '.') continue;
        // Labels are links to the device, so both sides are resolved before comparing. The name is
        // unescaped from udev's "\x" form and cut to 128 bytes.
        if (resolved(folder + "/" + entry->d_name) == device)
            return unescape(entry->d_name, "\\x", 2, 16).substr(0, kMaxLabelLength);
    }
    return {};
}

} // namespace zov
