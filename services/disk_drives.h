// Drive letters for the mounted file systems. "C" is the root file system. The letters "D" to
// "Z" go, in the order of /proc/self/mountinfo, to the other mounts that a user would call a
// drive: file systems on a block device, network file systems, and anything mounted under
// /media, /run/media or /mnt. Mounts of snap packages are left out; a mount point mounted over
// keeps its letter and shows the file system on top.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace zov {

struct MountedDrive {
    char letter = 0;        // upper case
    std::string root;       // the mount point
    std::string fileSystem; // as the system names it: "ext4", "tmpfs", "fuse.sshfs"
    std::string source;     // "/dev/sda1", "server:/export", "tmpfs"
    std::string device;     // "major:minor"
};

std::vector<MountedDrive> drivesFromMountInfo(std::string_view mountInfo);

// The drives of the running system.
std::vector<MountedDrive> mountedDrives();

// The drive named by the first character of `name` (either case); nothing for no such drive.
std::optional<MountedDrive> findDrive(std::string_view name);

// "Removable", "Hard disk", "Network", "CD-Rom", "RamDisk" or "Unknown", from the file system,
// the device and the device's removable flag.
std::string_view classifyDrive(std::string_view fileSystem, std::string_view source,
                               bool removable);

// The type of a present drive, looking the removable flag up in /sys.
std::string_view driveType(const MountedDrive& drive);

// The file system's label from /dev/disk/by-label (at most 128 characters); empty when none.
std::string volumeLabel(const MountedDrive& drive);

} // namespace zov
