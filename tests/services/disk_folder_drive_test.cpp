/*
 * Tests the disk.folder and disk.drive functions through the DiskTest fixture, along with two
 * helpers called directly: drivesFromMountInfo, which turns mount-table text into lettered drives,
 * and classifyDrive, which names a drive type. Folder tests create nested paths and check wildcard
 * matching and array filling. Drive tests compare results against statvfs readings of the root
 * file system.
 */
#include "disk_drives.h"
#include "disk_fixture.h"

#include <cmath>
#include <filesystem>
#include <sys/statvfs.h>

namespace zov::testing {
namespace {

namespace fs = std::filesystem;

class DiskFolderTest : public DiskTest {
protected:
    std::string quoted(std::string_view name) const { return "\"" + path(name) + "\""; }
};

TEST_F(DiskFolderTest, CreateTestAndRemove) {
    writeFile(path("file"), "");
    // Creating a path that already exists still returns 1. A path running through a regular file
    // returns 0. For exists, trailing separators are accepted and wildcards match folders only:
    // "x\\?" finds "y", "x\\*z*" finds nothing, and "fi*" fails because "file" is not a folder.
    // Removing the non-empty "x\\y" fails.
    expectRows({
        {"disk.folder.create(" + quoted("x\\y\\z") + ")", "1", ""},
        {"disk.folder.create(" + quoted("x\\y\\z") + ")", "1", ""},
        {"disk.folder.create(\"\")", "0", ""},
        {"disk.folder.create(" + quoted("file/sub") + ")", "0", ""},
        {"disk.folder.exists(" + quoted("x/y/z") + ")", "1", ""},
        {"disk.folder.exists(" + quoted("x\\y\\") + ")", "1", ""},
        {"disk.folder.exists(" + quoted("x/y//") + ")", "1", ""},
        {"disk.folder.exists(" + quoted("x\\?") + ")", "1", ""},
        {"disk.folder.exists(" + quoted("x\\*z*") + ")", "0", ""},
        {"disk.folder.exists(" + quoted("x*") + ")", "1", ""},
        {"disk.folder.exists(" + quoted("fi*") + ")", "0", ""},
        {"disk.folder.exists(" + quoted("file") + ")", "0", ""},
        {"disk.folder.exists(" + quoted("missing") + ")", "0", ""},
        {"disk.folder.exists(\"\")", "0", ""},
        {"disk.folder.exists(\"/\")", "1", ""},
        {"disk.folder.remove(" + quoted("x\\y") + ")", "0", ""},
        {"disk.folder.remove(" + quoted("x\\y\\z") + ")", "1", ""},
        {"disk.folder.remove(" + quoted("x\\y\\z") + ")", "0", ""},
        {"disk.folder.remove(" + quoted("file") + ")", "0", ""},
        {"disk.folder.setassystem(" + quoted("x") + ")", "", ""},
    });
    EXPECT_TRUE(fs::is_directory(path("x/y")));
    EXPECT_TRUE(fs::is_regular_file(path("file")));
}

TEST_F(DiskFolderTest, ListNamesMatchingFolders) {
    for (const char* name : {"beta", "alpha", "alps"})
        fs::create_directory(path(name));
    writeFile(path("alfile"), "");
    setVar("v[3]", "kept");
    run("disk.folder.list(" + quoted("al*") + ", v)");
    // Only folders are listed, in sorted order. Element 2 ends up empty and element 3 keeps
    // "kept", so only the first elements are written.
    EXPECT_EQ(var("v[]"), "alpha^^alps^^^^kept");
    run("disk.folder.list(" + quoted("*") + ", v)");
    EXPECT_EQ(var("v[]"), "alpha^^alps^^beta^^kept");
    run("disk.folder.list(" + quoted("none*") + ", v)");
    // A pattern that matches nothing empties element 0 and leaves the other elements as they were.
    EXPECT_EQ(var("v[]"), "^^alps^^beta^^kept");
}

class DiskDriveTest : public DiskTest {};

// "C" is the root; a letter that names no drive does not exist and has no space.
TEST_F(DiskDriveTest, LettersAndSpace) {
    const std::string letters = run("disk.drive.list()");
    EXPECT_TRUE(letters == "C" || letters.starts_with("C^^")) << letters;
    // Walks down from 'Z' to find a letter that is not in the list; for "C^^D^^E" that is 'Z'.
    char missing = 'Z';
    while (missing > 'C' && letters.find(missing) != std::string::npos)
        --missing;
    ASSERT_GT(missing, 'C') << "every letter is in use: " << letters;
    // The letter is lowercased to check that drive letters are accepted in either case.
    const std::string absent(1, static_cast<char>(missing - 'A' + 'a'));
    expectRows({
        {"disk.drive.type(\"" + absent + "\")", "Does not exist", ""},
        {"disk.drive.type(\"\")", "Does not exist", ""},
        {"disk.drive.freespace(\"" + absent + "\")", "0", ""},
        {"disk.drive.totalspace(\"" + absent + "\", 1)", "0", ""},
        {"disk.drive.label(\"" + absent + "\")", "", ""},
        {"disk.drive.sysname(\"" + absent + "\")", "", ""},
    });
    EXPECT_NE(run("disk.drive.type(c)"), "Does not exist");

    struct statvfs root {};
    ASSERT_EQ(::statvfs("/", &root), 0);
    // Blocks times the fragment size gives bytes; dividing by 1024 gives KB.
    const double totalKb = static_cast<double>(root.f_blocks) * root.f_frsize / 1024;
    const double freeKb = static_cast<double>(root.f_bavail) * root.f_frsize / 1024;
    const double kb = std::stod(run("disk.drive.freespace(\"C\")"));
    const double mb = std::stod(run("disk.drive.freespace(c, 1)"));
    // Other processes write meanwhile: allow 64 MB of change.
    if (freeKb < 4e9) {
        EXPECT_NEAR(kb, freeKb, 65536.0);
    }
    // With a second argument of 1 the value is in MB, expected to be about the KB figure divided
    // by 1024 and rounded down.
    EXPECT_NEAR(mb, std::floor(kb / 1024), 64.0);
    // Numbers assigned to a variable keep 24 significant bits.
    if (totalKb < 4e9) {
        // A 24-bit significand is accurate to about 1 part in 2^23. For 1e8 KB total that allows
        // roughly 12 KB of difference.
        EXPECT_NEAR(std::stod(run("disk.drive.totalspace(c)")), totalKb, totalKb / (1 << 23));
    }

    // The older form computes the bytes in 32 bits: the KB wrap at 4 GiB. Near the wrap, the
    // value may have crossed it between the two readings.
    const std::uint32_t wrapped =
        static_cast<std::uint32_t>(root.f_frsize) * static_cast<std::uint32_t>(root.f_bavail);
    const double fixedKb = std::stod(run("disk.drive.ffreespace(c)"));
    const double gap = std::fabs(fixedKb - wrapped / 1024);
    // The gap should be small, or close to 4194304 when the two readings fall on opposite sides of
    // the wrap.
    EXPECT_TRUE(gap < 65536 || gap > 4194304 - 65536) << fixedKb << " for " << wrapped / 1024;
    EXPECT_NEAR(std::stod(run("disk.drive.ffreespace(c, 1)")), std::floor(fixedKb / 1024), 64.0);
}

// The expected letters show how the table is read. The root is C wherever its line appears, and
// the other kept mounts take D onward in table order. proc, devtmpfs, squashfs, the tmpfs under
// /run/user and the broken line are left out. "\040" becomes a space. The second mount on the USB
// path replaces the first.
TEST(DiskDriveTable, LettersFollowTheMountTable) {
    const std::string mountInfo = "22 28 0:21 / /proc rw - proc proc rw\n"
                                  "24 28 0:6 / /dev rw - devtmpfs devtmpfs rw\n"
                                  "30 1 8:2 / /boot rw shared:2 - ext4 /dev/sda2 rw\n"
                                  "28 1 8:1 / / rw shared:1 master:3 - ext4 /dev/sda1 rw\n"
                                  "40 28 0:50 / /mnt/ram rw - tmpfs tmpfs rw\n"
                                  "41 28 7:3 / /snap/core/1 ro - squashfs /dev/loop3 ro\n"
                                  "42 28 0:51 / /home/me/net rw - nfs4 server:/export rw\n"
                                  "43 28 8:17 / /media/me/USB\\040STICK rw - vfat /dev/sdb1 rw\n"
                                  "44 28 0:52 / /run/user/1000 rw - tmpfs tmpfs rw\n"
                                  "45 28 8:18 / /media/me/USB\\040STICK rw - exfat /dev/sdb2 rw\n"
                                  "broken line\n";
    const auto drives = drivesFromMountInfo(mountInfo);
    std::vector<std::string> seen;
    for (const auto& drive : drives)
        seen.push_back(std::string(1, drive.letter) + " " + drive.root + " " + drive.fileSystem +
                       " " + drive.source);
    EXPECT_EQ(seen, (std::vector<std::string>{
                        "D /boot ext4 /dev/sda2",
                        "C / ext4 /dev/sda1",
                        "E /mnt/ram tmpfs tmpfs",
                        "F /home/me/net nfs4 server:/export",
                        "G /media/me/USB STICK exfat /dev/sdb2",
                    }));
}

TEST(DiskDriveTable, TypesFromTheFileSystemAndDevice) {
    const struct {
        std::string_view fileSystem, source;
        bool removable;
        std::string_view type;
    } cases[] = {
        {"ext4", "/dev/sda1", false, "Hard disk"},    {"vfat", "/dev/sdb1", true, "Removable"},
        {"iso9660", "/dev/loop0", false, "CD-Rom"},   {"udf", "/dev/sr0", true, "CD-Rom"},
        {"tmpfs", "tmpfs", false, "RamDisk"},         {"nfs", "server:/x", false, "Network"},
        {"cifs", "//server/share", false, "Network"}, {"fuse.sshfs", "me@host:", false, "Network"},
        {"overlay", "overlay", false, "Unknown"},
    };
    // The expected types treat udf and iso9660 as CD-Rom whatever the device or removable flag,
    // tmpfs as RamDisk, and nfs, cifs and fuse.sshfs as Network. overlay maps to Unknown.
    for (const auto& row : cases)
        EXPECT_EQ(classifyDrive(row.fileSystem, row.source, row.removable), row.type)
            << row.fileSystem;
}

} // namespace
} // namespace zov::testing
