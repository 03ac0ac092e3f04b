// zov build FOLDER -o PACKAGE.zov [--package-id ID] [--origin-id ID] [--family-id ID]
//           [--short TEXT] [--long TEXT] [--filter LIST] [--with-sources]
// Compiles FOLDER/identity.q into FOLDER/identity.qexe when the source is there, then packs the
// folder. An existing package is replaced only by a complete new one.
#include "build_tool.h"

#include "compile_tool.h"
#include "package_builder.h"
#include "tool_options.h"
#include "tool_status.h"
#include "work_folder.h"

#include <filesystem>
#include <iostream>
#include <optional>
#include <string>
#include <system_error>

namespace zov::tool {

namespace {

namespace fs = std::filesystem;

constexpr std::string_view kUsage =
    "usage: zov build FOLDER -o PACKAGE.zov [OPTIONS]\n"
    "\n"
    "Packs the files of FOLDER into the package PACKAGE.zov. When FOLDER holds the script\n"
    "source identity.q, it is first compiled into FOLDER/identity.qexe; a line that fails to\n"
    "compile stops the build. An existing package is replaced only when the new one is\n"
    "complete.\n"
    "\n"
    "  -o FILE            the package to write (required)\n"
    "  --package-id ID    the package id, at most 16 characters (default: a new random id)\n"
    "  --origin-id ID     the origin id, at most 16 characters (default: empty)\n"
    "  --family-id ID     the family id, at most 10 characters (default: empty)\n"
    "  --short TEXT       the short text, at most 50 characters\n"
    "  --long TEXT        the long text, at most 200 characters\n"
    "  --filter LIST      pack only the files named in LIST, names joined by ^^\n"
    "  --with-sources     also pack the .q source files\n"
    "  -h, --help         show this help\n";

// Each value-taking option is marked true, so parseArgs takes the next word (or the text after =)
// as its value; --with-sources is the one flag.
constexpr ToolOption kOptions[] = {
    {"-o", true},      {"--package-id", true}, {"--origin-id", true}, {"--family-id", true},
    {"--short", true}, {"--long", true},       {"--filter", true},    {"--with-sources", false},
};
constexpr std::string_view kArguments[] = {"FOLDER"};
constexpr ToolCommandLine kCommandLine{"build", kUsage, kOptions, kArguments};

// Ties an option to its width limit and, through a pointer to member, to the PackageHeader field
// it fills, so headerFrom handles all five fields in one loop.
struct HeaderOption {
    std::string_view option;
    std::size_t width;
    std::string PackageHeader::*field;
};

// This order decides which too-long value is reported: when --package-id and --short are both too
// long, only --package-id is named, because headerFrom stops at the first one.
constexpr HeaderOption kHeaderOptions[] = {
    {"--package-id", kPackageIdWidth, &PackageHeader::packageId},
    {"--origin-id", kOriginIdWidth, &PackageHeader::originId},
    {"--family-id", kFamilyIdWidth, &PackageHeader::familyId},
    {"--short", kShortTextWidth, &PackageHeader::shortText},
    {"--long", kLongTextWidth, &PackageHeader::longText},
};

// The header from the options; a value that does not fit its field is refused rather than cut.
std::optional<PackageHeader> headerFrom(const ParsedArgs& parsed, int& status) {
    PackageHeader header;
    for (const HeaderOption& option : kHeaderOptions) {
        // An option that was not given yields the empty text, which always fits, so its field
        // stays empty.
        std::string value = parsed.value(option.option);
        // size() counts bytes, so a 17-byte id such as "ABCDEFGHIJKLMNOPQ" is refused against the
        // 16 limit, and each byte of a multi-byte character counts separately.
        if (value.size() > option.width) {
            status = usageError(kCommandLine, std::string(option.option) + " is longer than " +
                                                  std::to_string(option.width) + " characters");
            return std::nullopt;
        }
        // The pointer to member picks the field, e.g. &PackageHeader::familyId for --family-id.
        header.*option.field = std::move(value);
    }
    // The test uses has rather than emptiness, so an explicit --package-id "" keeps an empty id
    // instead of drawing a random one.
    if (!parsed.has("--package-id")) header.packageId = RandomId(clockSeededRandom());
    return header;
}

// Turns a BuildResult into a sentence for standard error; Written has no text of its own and falls
// through to the generic line at the end.
std::string failureText(const BuildResult& result, const std::string& folder,
                        const std::string& package) {
    switch (result.code) {
    case BuildCode::Written:
        break;
    case BuildCode::CannotCreate:
        return "cannot create or write " + package +
               ": check that its folder exists, is "
               "writable and has room";
    case BuildCode::TooManyFiles:
        return "5000 or more files selected in " + folder + ": a package holds at most " +
               std::to_string(kMaxPackedFiles);
    case BuildCode::CannotOpen:
        // result.file names the entry that could not be read, and the message shows it joined onto
        // the packed folder.
        return "cannot read " + (fs::path(folder) / result.file).string();
    case BuildCode::NameTooLong:
        // The name may come from the file system, so it goes through shownText to keep control
        // bytes off the terminal.
        return "the name " + shownText(result.file) +
               " is too long: a stored name has at most 44 characters, and a compressed file "
               "is stored with \"__\" appended";
    }
    // Reached for Written and for any BuildCode value that the switch does not name.
    return "unknown failure";
}

// Compares the package's direct parent with the folder through equivalent, so different spellings
// of one folder, such as "pkg" and "./pkg/", still match.
bool insideFolder(const fs::path& package, const fs::path& folder) {
    std::error_code error;
    fs::path parent = fs::absolute(package, error).parent_path();
    // If either path cannot be examined, for instance because the parent does not exist,
    // equivalent gives false through `error`; the check then passes and the build itself reports
    // the problem.
    return fs::equivalent(parent, folder, error);
}

} // namespace

int runBuild(std::span<const std::string_view> args) {
    int status = kSuccess;
    const std::optional<ParsedArgs> parsed = parseArgs(kCommandLine, args, status);
    // Returning `status` unchanged lets --help end the run with success and a mistake end it with
    // the usage status.
    if (!parsed) return status;
    // ToolOption has no way to mark an option as required, so -o is checked here.
    if (!parsed->has("-o")) return usageError(kCommandLine, "no package file: give -o FILE");
    const std::optional<PackageHeader> header = headerFrom(*parsed, status);
    if (!header) return status;

    // arguments[0] always exists: kArguments names exactly one argument, and parseArgs refuses any
    // other count.
    const std::string folder = parsed->arguments[0];
    const std::string package = parsed->value("-o");
    std::error_code error;
    // This is checked before compiling or packing, so a missing folder leaves nothing written.
    if (!fs::is_directory(folder, error)) {
        std::cerr << "zov build: " << folder << " is not a folder\n";
        return kFailure;
    }
    // A package written into the folder it packs would be packed into its next build.
    if (insideFolder(package, folder)) {
        std::cerr << "zov build: the package " << package << " must not be inside " << folder
                  << "\n";
        return kFailure;
    }
    const fs::path source = fs::path(folder) / "identity.q";
    // The script is compiled only when identity.q exists, so a folder holding only identity.qexe
    // is packed as it stands. A compile failure has already printed its message, and the build
    // stops before any package is written.
    if (fs::exists(source, error) &&
        !compileSourceFile(source, fs::path(folder) / "identity.qexe", "build"))
        return kFailure;

    BuildOptions options;
    options.filter = parsed->value("--filter");
    options.admitSources = parsed->has("--with-sources");
    // BuildPackage receives the header built above, so the id printed below is the one stored,
    // whether random or given.
    const BuildResult result = BuildPackage(folder, package, *header, options);
    if (result.code != BuildCode::Written) {
        // result.value() appends the numeric code to the sentence, so the exact failure can be
        // told apart.
        std::cerr << "zov build: " << failureText(result, folder, package) << " (code "
                  << result.value() << ")\n";
        return kFailure;
    }
    const std::size_t count = result.entries.size();
    // The count is the number of entries the build wrote; for example, one entry prints "out.zov:
    // 1 file, package id ...".
    std::cout << package << ": " << count << (count == 1 ? " file" : " files") << ", package id "
              << header->packageId << "\n";
    return kSuccess;
}

} // namespace zov::tool
