// Saving replaces a file wholly or not at all: a folder that refuses new files, a full disk and
// a killed engine all leave the old content.
#include "disk_fixture.h"

#include <chrono>
#include <csignal>
#include <fcntl.h>
#include <filesystem>
#include <iostream>
#include <linux/fs.h>
#include <sys/ioctl.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

namespace zov::testing {
namespace {

namespace fs = std::filesystem;

class DiskSaveTest : public DiskTest {
protected:
    void SetUp() override {
        DiskTest::SetUp();
        fs::create_directory(path("box"));
        writeFile(path("box/target"), "old content");
        writeFile(path("other"), "other ");
        setVar("text", std::string(200000, 'n'));
        setVar("list[]", std::string(100000, 'x') + "^^" + std::string(100000, 'y'));
    }

    // The statements that replace box/target, with the error each reports on failure.
    std::vector<DiskRow> savingRows() const {
        const std::string target = "\"" + path("box/target") + "\"";
        const std::string other = "\"" + path("other") + "\"";
        return {
            {"disk.file.save(" + target + ", &text)", "", "Cannot write file."},
            {"disk.file.save.encode(" + target + ", &text)", "", "Cannot write file."},
            {"disk.file.save.array(" + target + ", list, \",\")", "", "Cannot write file."},
            {"disk.file.save.array.encode(" + target + ", list)", "", "Cannot write file."},
            {"disk.file.merge(" + other + ", " + target + ", " + target + ")", "",
             "Cannot merge file."},
        };
    }

    // Only the target is in the box: no temporary file was left behind.
    void expectOldContentAlone() {
        EXPECT_EQ(readFile(path("box/target")), "old content");
        std::vector<std::string> names;
        for (const auto& entry : fs::directory_iterator(path("box")))
            names.push_back(entry.path().filename().string());
        EXPECT_EQ(names, std::vector<std::string>{"target"});
    }
};

// Makes a folder refuse new entries: without write permission, or, for root, immutable.
class LockedFolder {
public:
    explicit LockedFolder(const std::string& folder) : folder_(folder) {
        ::chmod(folder.c_str(), 0555);
        if (::access(folder.c_str(), W_OK) != 0) {
            locked_ = true;
            return;
        }
        fd_ = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY);
        int flags = 0;
        if (fd_ >= 0 && ::ioctl(fd_, FS_IOC_GETFLAGS, &flags) == 0) {
            flags |= FS_IMMUTABLE_FL;
            locked_ = ::ioctl(fd_, FS_IOC_SETFLAGS, &flags) == 0;
        }
    }
    ~LockedFolder() {
        int flags = 0;
        if (fd_ >= 0 && ::ioctl(fd_, FS_IOC_GETFLAGS, &flags) == 0) {
            flags &= ~FS_IMMUTABLE_FL;
            ::ioctl(fd_, FS_IOC_SETFLAGS, &flags);
        }
        if (fd_ >= 0) ::close(fd_);
        ::chmod(folder_.c_str(), 0755);
    }
    bool locked() const { return locked_; }

private:
    std::string folder_;
    int fd_ = -1;
    bool locked_ = false;
};

TEST_F(DiskSaveTest, FolderThatRefusesNewFiles) {
    const LockedFolder lock(path("box"));
    if (!lock.locked()) GTEST_SKIP() << "cannot make a folder refuse new files here";
    for (const auto& row : savingRows()) {
        SCOPED_TRACE(row.statement);
        expectRows({row});
        expectOldContentAlone();
    }
}

TEST_F(DiskSaveTest, TargetsThatCannotBeFiles) {
    fs::create_directory(path("box/folder"));
    expectRows({
        {"disk.file.save(\"" + path("box/folder") + "\", \"x\")", "", "Cannot write file."},
        {"disk.file.save(\"" + path("box/folder/") + "\", \"x\")", "", "Cannot write file."},
        {"disk.file.save(\"" + path("box/missing/file") + "\", \"x\")", "", "Cannot write file."},
        {"disk.file.save(\"\", \"x\")", "", "Cannot write file."},
        {"disk.file.merge(\"" + path("other") + "\", \"\", \"" + path("box/folder") + "\")", "",
         "Cannot merge file."},
    });
    EXPECT_TRUE(fs::is_directory(path("box/folder")));
    EXPECT_TRUE(fs::is_empty(path("box/folder")));
}

// Saving or copying onto a FIFO or a character device writes into it, as naming one asks; the
// node stays as it was, permissions included. A FIFO nobody reads fails at once instead of
// waiting for a reader. A move never replaces such a node.
TEST_F(DiskSaveTest, FifosAndDevicesAreWrittenIntoNotReplaced) {
    const auto nodeOf = [](const std::string& node) {
        struct stat info {};
        EXPECT_EQ(::lstat(node.c_str(), &info), 0) << node;
        return std::pair(info.st_mode, info.st_rdev);
    };
    const std::string other = "\"" + path("other") + "\"";
    const std::string fifo = path("box/fifo");
    const std::string quotedFifo = "\"" + fifo + "\"";
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    const auto fifoNode = nodeOf(fifo);
    expectRows({
        {"disk.file.save(" + quotedFifo + ", \"x\")", "", "Cannot write file."},
        {"disk.file.merge(" + other + ", " + other + ", " + quotedFifo + ")", "",
         "Cannot merge file."},
        {"disk.file.copy(" + other + ", " + quotedFifo + ")", "0", ""},
        {"disk.file.move(" + other + ", " + quotedFifo + ")", "0", ""},
    });
    const int reader = ::open(fifo.c_str(), O_RDONLY | O_NONBLOCK);
    ASSERT_GE(reader, 0);
    expectRows({
        {"disk.file.save(" + quotedFifo + ", \"saved \")", "", ""},
        {"disk.file.copy(" + other + ", " + quotedFifo + ")", "1", ""},
        {"disk.file.move(" + other + ", " + quotedFifo + ")", "0", ""},
    });
    char received[64];
    const ssize_t got = ::read(reader, received, sizeof received);
    EXPECT_EQ(std::string(received, static_cast<std::size_t>(std::max<ssize_t>(got, 0))),
              "saved other ");
    ::close(reader);
    EXPECT_EQ(nodeOf(fifo), fifoNode);

    if (::geteuid() != 0) {
        std::cout << "skipped without root: a character device node\n";
    } else {
        const std::string device = path("box/null");
        const std::string quotedDevice = "\"" + device + "\"";
        ASSERT_EQ(::mknod(device.c_str(), S_IFCHR | 0600, ::makedev(1, 3)), 0);
        const auto deviceNode = nodeOf(device);
        expectRows({
            {"disk.file.save(" + quotedDevice + ", \"x\")", "", ""},
            {"disk.file.copy(" + other + ", " + quotedDevice + ")", "1", ""},
            {"disk.file.move(" + other + ", " + quotedDevice + ")", "0", ""},
        });
        EXPECT_EQ(nodeOf(device), deviceNode);
    }
    EXPECT_EQ(readFile(path("other")), "other ");
    EXPECT_EQ(readFile(path("box/target")), "old content");
}

// A file size limit makes writes fail part way, as a full disk does. The child process that
// runs into it reports through its exit status.
TEST_F(DiskSaveTest, WriteFailurePartWayKeepsTheOldFile) {
    for (const auto& row : savingRows()) {
        SCOPED_TRACE(row.statement);
        const pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            // Every statement writes more than the limit.
            writeFile(path("other"), "other " + std::string(200000, 'o'));
            std::signal(SIGXFSZ, SIG_IGN);
            const rlimit limit{4096, 4096};
            ::setrlimit(RLIMIT_FSIZE, &limit);
            run(row.statement);
            ::_exit(lastError() == row.error ? 0 : 1);
        }
        int status = 0;
        ASSERT_EQ(::waitpid(child, &status, 0), child);
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "wrong or no error";
        expectOldContentAlone();
    }
}

// An engine killed at any moment of saving leaves the old or the new content, whole.
TEST_F(DiskSaveTest, KilledWhileSavingLeavesAWholeFile) {
    const std::string first(2000000, 'a');
    const std::string second(1500000, 'b');
    const std::string target = path("box/target");
    for (int round = 0; round < 8; ++round) {
        const pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            setVar("first", first);
            setVar("second", second);
            for (;;) {
                run("disk.file.save(\"" + target + "\", &first)");
                run("disk.file.save(\"" + target + "\", &second)");
            }
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(40 + 23 * round));
        ::kill(child, SIGKILL);
        int status = 0;
        ASSERT_EQ(::waitpid(child, &status, 0), child);
        const std::string content = readFile(target);
        EXPECT_TRUE(content == "old content" || content == first || content == second)
            << "round " << round << ": " << content.size() << " bytes";
    }
}

} // namespace
} // namespace zov::testing
