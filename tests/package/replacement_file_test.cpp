// A replacement renames a new file over regular files only. A FIFO or a character device is
// written into when the caller asks for that, and refused otherwise; any other node is refused.
// Nodes stay what they were and no temporary file is left beside them.
#include "replacement_file.h"
#include "test_files.h"

#include <csignal>
#include <fcntl.h>
#include <functional>
#include <gtest/gtest.h>
#include <iostream>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <sys/un.h>
#include <unistd.h>

namespace zov {
namespace {

using test::listFolder;
using test::TempFolder;

// The type bits and device numbers of a node, to tell that it is still the same kind of node.
struct NodeKind {
    mode_t type = 0;
    dev_t device = 0;
    bool operator==(const NodeKind&) const = default;
    friend std::ostream& operator<<(std::ostream& out, const NodeKind& kind) {
        return out << "type " << std::oct << kind.type << std::dec << ", device "
                   << major(kind.device) << "," << minor(kind.device);
    }
};

NodeKind kindOf(const std::string& path) {
    struct stat info {};
    if (::lstat(path.c_str(), &info) != 0) return {};
    return {static_cast<mode_t>(info.st_mode & S_IFMT), info.st_rdev};
}

bool makeSocket(const std::string& path) {
    const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    path.copy(address.sun_path, sizeof address.sun_path - 1);
    const bool made = ::bind(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address) == 0;
    ::close(fd);
    return made;
}

// Writes `data` through a replacement of `path` as the disk command and the author's tool do.
bool replaceWith(const std::string& path, SpecialTarget special, std::string_view data) {
    ReplacementFile file(path, special);
    return file.valid() && writeAll(file.fd(), data) && file.commit();
}

// What a non-blocking reader of a FIFO finds in it now.
std::string drain(int reader) {
    std::string content;
    char chunk[256];
    ssize_t got;
    while ((got = ::read(reader, chunk, sizeof chunk)) > 0)
        content.append(chunk, static_cast<std::size_t>(got));
    return content;
}

TEST(ReplacementFile, SpecialNodesAreWrittenIntoOrRefusedNeverReplaced) {
    const struct {
        const char* name;
        std::function<bool(const std::string&)> make;
        bool needsRoot;
        bool written; // with SpecialTarget::WriteInto
    } cases[] = {
        {"FIFO nobody reads",
         [](const std::string& path) { return ::mkfifo(path.c_str(), 0600) == 0; }, false, false},
        {"character device (the numbers of /dev/null)",
         [](const std::string& path) {
             return ::mknod(path.c_str(), S_IFCHR | 0666, ::makedev(1, 3)) == 0;
         },
         true, true},
        {"socket", makeSocket, false, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        if (c.needsRoot && ::geteuid() != 0) {
            std::cout << "skipped without root: " << c.name << "\n";
            continue;
        }
        const TempFolder folder;
        const std::string node = folder / "node";
        ASSERT_TRUE(c.make(node));
        const NodeKind before = kindOf(node);
        EXPECT_EQ(replaceWith(node, SpecialTarget::WriteInto, "data"), c.written);
        EXPECT_FALSE(replaceWith(node, SpecialTarget::Refuse, "data"));
        EXPECT_EQ(kindOf(node), before);
        EXPECT_EQ(listFolder(folder.path()), std::vector<std::string>{"node"});
    }
}

TEST(ReplacementFile, FifoWithAReaderGetsTheData) {
    const TempFolder folder;
    const std::string fifo = folder / "fifo";
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    const int reader = ::open(fifo.c_str(), O_RDONLY | O_NONBLOCK);
    ASSERT_GE(reader, 0);
    EXPECT_TRUE(replaceWith(fifo, SpecialTarget::WriteInto, "first"));
    // Through a symbolic link: the link stays and the FIFO it points to is written.
    ASSERT_EQ(::symlink(fifo.c_str(), (folder / "to-fifo").c_str()), 0);
    EXPECT_TRUE(replaceWith(folder / "to-fifo", SpecialTarget::WriteInto, " second"));
    EXPECT_FALSE(replaceWith(fifo, SpecialTarget::Refuse, "refused"));
    EXPECT_EQ(drain(reader), "first second");
    EXPECT_TRUE(S_ISFIFO(kindOf(fifo).type));
    EXPECT_EQ(kindOf(folder / "to-fifo").type, static_cast<mode_t>(S_IFLNK));
    ::close(reader);
}

// A reader that goes away makes the write fail instead of ending the process with SIGPIPE, and
// the signal mask is as it was afterwards.
TEST(ReplacementFile, ReaderThatGoesAwayFailsTheWrite) {
    const TempFolder folder;
    const std::string fifo = folder / "fifo";
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    const int reader = ::open(fifo.c_str(), O_RDONLY | O_NONBLOCK);
    ASSERT_GE(reader, 0);
    {
        ReplacementFile file(fifo, SpecialTarget::WriteInto);
        ASSERT_TRUE(file.valid());
        ::close(reader);
        EXPECT_FALSE(writeAll(file.fd(), "lost"));
    }
    sigset_t blocked;
    sigset_t pending;
    ASSERT_EQ(::pthread_sigmask(SIG_BLOCK, nullptr, &blocked), 0);
    ASSERT_EQ(::sigpending(&pending), 0);
    EXPECT_FALSE(sigismember(&blocked, SIGPIPE));
    EXPECT_FALSE(sigismember(&pending, SIGPIPE));
    EXPECT_TRUE(S_ISFIFO(kindOf(fifo).type));
}

} // namespace
} // namespace zov
