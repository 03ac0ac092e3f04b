/*
 * Tests package building against real files in a temporary folder. The checks cover which source
 * files are picked, what the written package holds and extracts to, and that every refusal leaves
 * the earlier target file as it was. The Builder fixture makes an src/ folder and a target path
 * inside its TempFolder, and build() passes them with a fixed header to BuildPackage. Several
 * tests list the folder afterwards to show no temporary or compressed copies remain. Plain POSIX
 * calls make symlinks, FIFOs and descriptor limits, to reach cases that ordinary files cannot.
 */
#include "package_builder.h"
#include "package_extract.h"
#include "test_files.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

namespace zov {
namespace {

using test::exists;
using test::listFolder;
using test::makeFolder;
using test::readFile;
using test::removeAll;
using test::TempFolder;
using test::writeFile;

using Names = std::vector<std::string>;

class Builder : public ::testing::Test {
protected:
    // The source folder must exist before any test writes into it.
    Builder() { makeFolder(source); }

    // Gives the names in the order the result lists its entries.
    Names storedNames(const BuildResult& result) {
        Names names;
        for (const PackageEntry& entry : result.entries)
            names.push_back(entry.name);
        return names;
    }

    BuildResult build(const BuildOptions& options = {}) {
        return BuildPackage(source, target, header, options);
    }

    TempFolder folder;
    std::string source = folder / "src/";
    std::string target = folder / "out.zov";
    // ReadHeaderText later shows these same fields joined with ^^, in a different order.
    PackageHeader header{"FAMILY", "11ABCD2222EFGH33", "ORIGIN", "short text", "long text"};
};

// An extension counts as media when it is a fragment of the list. So "", "." and partial ones such
// as ".mp" and ".r" match, while ".q" and ".bmp" do not.
TEST(MediaExtensions, AreMatchedAsFragmentsOfTheList) {
    const struct {
        const char* extension;
        bool media;
    } cases[] = {
        {".jpg", true},  {".mpeg", true}, {".zov", true}, {".ra", true},
        {".mp", true},   {".r", true},    {"", true},     {".", true},
        {".txt", false}, {".q", false},   {".gz", false}, {".bmp", false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(isMediaExtension(c.extension), c.media) << c.extension;
}

TEST_F(Builder, SelectsFilesByTheRules) {
    for (const char* name :
         {"a.txt", "b.jpg", "c.q", "d.def", "e_", "f_g", "x.txt", "x.txt__", "noext", "Clip.MP"})
        writeFile(source + name, std::string("content of ") + name);
    makeFolder(source + "sub");
    writeFile(source + "sub/deep.txt", "not packed");
    ASSERT_EQ(::symlink("sub", (source + "to-sub").c_str()), 0);
    ASSERT_EQ(::mkfifo((source + "pipe").c_str(), 0600), 0);
    const Names before = listFolder(source);

    const BuildResult plain = build();
    ASSERT_EQ(plain.code, BuildCode::Written);
    // Text names gain "__" and media names stay as they are. "Clip.MP" matches as media whatever
    // its case. c.q, d.def, e_ and f_g are left out, as are the subfolder, the symlink and the
    // FIFO. x.txt and x.txt__ give a single x.txt__ entry.
    EXPECT_EQ(storedNames(plain), (Names{"Clip.MP", "a.txt__", "b.jpg", "noext", "x.txt__"}));
    EXPECT_EQ(listFolder(source), before); // no compressed copies left behind

    BuildOptions withSources;
    withSources.admitSources = true;
    // admitSources adds c.q as the compressed c.q__; d.def is still left out.
    const BuildResult sources = build(withSources);
    EXPECT_EQ(storedNames(sources),
              (Names{"Clip.MP", "a.txt__", "b.jpg", "c.q__", "noext", "x.txt__"}));
}

TEST_F(Builder, PackageExtractsToTheSameFiles) {
    const std::string text = std::string(5000, 'z') + "end";
    writeFile(source + "notes.txt", text);
    writeFile(source + "photo.jpg", "JPEG bytes");
    writeFile(source + "empty.txt", "");
    ASSERT_EQ(build().code, BuildCode::Written);

    // The family comes last, followed by the file count 3 padded with spaces.
    EXPECT_EQ(ReadHeaderText(target),
              "11ABCD2222EFGH33^^ORIGIN^^short text^^long text^^FAMILY^^3           ");
    const PackageDirectory directory = ReadPackageDirectory(target, true);
    ASSERT_EQ(directory.error, PackageError::None);
    std::uint64_t packed = 0;
    for (const PackageEntry& entry : directory.entries)
        packed += entry.size;
    // 305 is the empty package's size, checked below. With 57 bytes for each of the 3 entries, the
    // rest of the file must be exactly the stored sizes.
    EXPECT_EQ(305 + 57 * 3 + packed, directory.fileSize); // every recorded size is what follows
    // In name order, entry 1 is notes.txt; its plain size is the 5003 bytes written, not its
    // compressed size.
    EXPECT_EQ(directory.entries[1].plainSize, text.size());

    const std::string destination = folder / "dest/";
    makeFolder(destination);
    PackageState state;
    ASSERT_TRUE(ExtractPackage(state, target, destination, "", false).ok());
    EXPECT_EQ(listFolder(destination), (Names{"empty.txt", "notes.txt", "photo.jpg"}));
    EXPECT_EQ(readFile(destination + "notes.txt"), text);
    EXPECT_EQ(readFile(destination + "photo.jpg"), "JPEG bytes");
    EXPECT_EQ(readFile(destination + "empty.txt"), "");
    // Extraction leaves the package's header in the state passed in.
    EXPECT_EQ(state.CurrentHeader.originId, "ORIGIN");
}

TEST_F(Builder, RebuildKeepsThePermissionsOfThePackage) {
    writeFile(source + "a.jpg", "a");
    writeFile(target, "old package");
    ASSERT_EQ(::chmod(target.c_str(), 0640), 0);
    ASSERT_EQ(build().code, BuildCode::Written);
    struct stat info {};
    ASSERT_EQ(::stat(target.c_str(), &info), 0);
    // The new package replaces the old file but keeps its 0640 mode.
    EXPECT_EQ(info.st_mode & 0777, 0640u);
}

TEST_F(Builder, FilterPacksNamedFilesAndFragmentsOfTheFilter) {
    for (const char* name : {"a.txt", "b.jpg", "pg", "other.txt"})
        writeFile(source + name, name);
    BuildOptions options;
    // Names in the filter match case-insensitively, so B.JPG picks b.jpg. "pg" is packed because
    // it is a fragment of the filter text, while other.txt is not.
    options.filter = "B.JPG^^a.txt";
    EXPECT_EQ(storedNames(build(options)), (Names{"a.txt__", "b.jpg", "pg"}));
}

TEST_F(Builder, MissingOrEmptyFolderGivesAnEmptyPackage) {
    makeFolder(source + "only-a-folder");
    // A folder holding only a subfolder and a folder that does not exist both give a 305-byte
    // package with no entries.
    for (const std::string& folderPath : {source, folder / "no-such-folder/"}) {
        const BuildResult result = BuildPackage(folderPath, target, header);
        EXPECT_EQ(result.code, BuildCode::Written) << folderPath;
        EXPECT_EQ(ReadPackageDirectory(target).entries.size(), 0u) << folderPath;
        EXPECT_EQ(readFile(target).size(), 305u) << folderPath;
    }
}

TEST_F(Builder, RefusalsLeaveTheOldPackageAlone) {
    // 45 characters is refused. The 44-character text name becomes 46 once "__" is added, so it is
    // refused too. The 44-character media name is stored.
    const std::string name45(45, 'n');
    const std::string text44 = std::string(40, 't') + ".txt";
    const std::string media44 = std::string(40, 'm') + ".jpg";
    const struct {
        const char* name;
        Names files;
        BuildCode code;
        std::string culprit;
    } cases[] = {
        {"a name of 45 characters", {"a.txt", name45}, BuildCode::NameTooLong, name45},
        {"a compressed name of 44 + 2 characters", {text44}, BuildCode::NameTooLong, text44},
        {"a stored name of 44 characters", {media44}, BuildCode::Written, ""},
    };
    for (const auto& c : cases) {
        removeAll(source);
        makeFolder(source);
        for (const std::string& file : c.files)
            writeFile(source + file, "x");
        writeFile(target, "OLD");
        const BuildResult result = build();
        EXPECT_EQ(result.code, c.code) << c.name;
        // A refusal names the offending source file; a success names none.
        EXPECT_EQ(result.file, c.culprit) << c.name;
        if (c.code != BuildCode::Written) {
            EXPECT_EQ(readFile(target), "OLD") << c.name;
        }
        // The listing shows no temporary file is left beside the package, whether the build
        // succeeds or is refused.
        EXPECT_EQ(listFolder(folder.path()), (Names{"out.zov", "src"})) << c.name;
    }
}

TEST_F(Builder, FiveThousandFilesAreTooMany) {
    // 5000 files are refused before the old package is touched.
    for (int i = 0; i < 5000; ++i)
        writeFile(source + std::to_string(i) + ".jpg", "");
    writeFile(target, "OLD");
    EXPECT_EQ(build().code, BuildCode::TooManyFiles);
    EXPECT_EQ(readFile(target), "OLD");

    ::unlink((source + "0.jpg").c_str()); // 4999 fit
    EXPECT_EQ(build().code, BuildCode::Written);
    EXPECT_EQ(ReadPackageDirectory(target).entries.size(), 4999u);
}

TEST_F(Builder, PackageThatCannotBeCreated) {
    writeFile(source + "a.txt", "a");
    // The target's parent folder does not exist, so the package cannot be created.
    EXPECT_EQ(BuildPackage(source, folder / "no-such-folder/out.zov", header).code,
              BuildCode::CannotCreate);
}

// A package is written at offsets: a FIFO in its place is refused, even with a reader, and stays.
TEST_F(Builder, PackageIsNeverWrittenIntoAFifo) {
    writeFile(source + "a.txt", "a");
    ASSERT_EQ(::mkfifo(target.c_str(), 0600), 0);
    // The reader is opened with O_NONBLOCK so this open returns at once. With a reader present,
    // opening the FIFO for writing would succeed, so the builder must refuse it by its file type.
    const int reader = ::open(target.c_str(), O_RDONLY | O_NONBLOCK);
    ASSERT_GE(reader, 0);
    EXPECT_EQ(build().code, BuildCode::CannotCreate);
    struct stat info {};
    // lstat checks the path itself, which must still be the FIFO.
    ASSERT_EQ(::lstat(target.c_str(), &info), 0);
    EXPECT_TRUE(S_ISFIFO(info.st_mode));
    EXPECT_EQ(listFolder(folder.path()), (Names{"out.zov", "src"}));
    ::close(reader);
}

TEST_F(Builder, FileThatWillNotOpenStopsTheBuildAfterTheRetries) {
    writeFile(source + "a.txt", "a");
    writeFile(source + "b.txt", "b");
    writeFile(target, "OLD");
    // With the descriptor limit at the lowest free descriptor + 1, the new package takes the
    // last descriptor and no source file can be opened.
    const int lowest = ::dup(0);
    ::close(lowest);
    rlimit saved{};
    ASSERT_EQ(::getrlimit(RLIMIT_NOFILE, &saved), 0);
    rlimit tight = saved;
    tight.rlim_cur = static_cast<rlim_t>(lowest) + 1;
    // Counts calls to betweenRetries: 3 retries must wait 3 times.
    int waits = 0;
    BuildOptions options;
    options.openRetries = 3;
    options.betweenRetries = [&waits] { ++waits; };
    ASSERT_EQ(::setrlimit(RLIMIT_NOFILE, &tight), 0);
    const BuildResult result = build(options);
    ::setrlimit(RLIMIT_NOFILE, &saved);

    EXPECT_EQ(result.code, BuildCode::CannotOpen);
    // a.txt comes first in name order and is the first file that cannot be opened, so the build
    // stops there.
    EXPECT_EQ(result.file, "a.txt");
    EXPECT_EQ(waits, 3);
    EXPECT_EQ(readFile(target), "OLD");
    EXPECT_EQ(listFolder(folder.path()), (Names{"out.zov", "src"}));
}

} // namespace
} // namespace zov
