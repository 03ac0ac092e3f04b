// zov.rebuild()                                 repack the work folder into the running package
// zov.create(folder, package, filter, packageid, originid, short, long, familyid, sources)
// zov.header.get(package)                       packageid^^originid^^short^^long^^familyid^^count
// zov.currentheader.set(packageid, originid, short, long, familyid)
// zov.currentheader.get()                       packageid^^originid^^short^^long^^familyid
// zov.extract(package, folder, filter)          "1" when the package was read, else "0"
// zov.extracted.familyid()                      the family id of the package read last
// zov.code.compile(name, index)                 the compiler's result code
#include "authoring_command.h"

#include "compiler.h"
#include "engine.h"
#include "eval_int.h"
#include "file_io.h"
#include "package_builder.h"
#include "package_extract.h"
#include "package_format.h"

#include <algorithm>
#include <sys/stat.h>

namespace zov {
namespace {

// A header value as its fixed-width field holds it: up to a NUL, at most `width` bytes. Longer
// values are cut without a message.
std::string fieldValue(std::string_view value, std::size_t width) {
    return std::string(value.substr(0, std::min(value.find('\0'), width)));
}

// Scripts may write "\" as a folder separator.
std::string scriptPath(std::string_view path) {
    std::string converted(path);
    std::replace(converted.begin(), converted.end(), '\\', '/');
    return converted;
}

// An existing package file is made writable by its owner before it is replaced.
void makeOwnerWritable(const std::string& path) {
    struct stat info {};
    if (::lstat(path.c_str(), &info) == 0 && S_ISREG(info.st_mode) && !(info.st_mode & S_IWUSR))
        ::chmod(path.c_str(), (info.st_mode & 07777) | S_IWUSR);
}

CommandResult build(const std::string& folder, const std::string& packagePath,
                    const PackageHeader& header, const BuildOptions& options) {
    makeOwnerWritable(packagePath);
    return IntToText(BuildPackage(folder, packagePath, header, options).value());
}

CommandResult rebuild(Engine& engine, Statement&) {
    const PackageState& state = stateOf<PackageState>(engine);
    // Without a running package there is nothing to repack; an empty folder name must not
    // replace a package file with an empty package.
    if (state.WorkFolder.empty() || stateOf<PackageState>(engine).PackagePath.empty())
        return IntToText(static_cast<int>(BuildCode::CannotCreate));
    PackageHeader header = state.CurrentHeader;
    header.familyId = state.RunningFamilyId;
    return build(state.WorkFolder, stateOf<PackageState>(engine).PackagePath, header, {});
}

// The new package's header: the running package's values where the script gives none, with the
// running package as its origin and a fresh random id. CurrentHeader itself is not changed.
CommandResult create(Engine& engine, Statement& statement) {
    PackageState& state = stateOf<PackageState>(engine);
    const Args& args = statement.args;
    PackageHeader header = state.CurrentHeader;
    header.originId = args.text(4).empty() ? state.CurrentHeader.packageId
                                           : fieldValue(args.text(4), kOriginIdWidth);
    // Drawn even when the script names the id, so that the sequence of ids does not depend on it.
    std::string randomId = state.newRandomId();
    header.packageId =
        args.text(3).empty() ? std::move(randomId) : fieldValue(args.text(3), kPackageIdWidth);
    if (!args.text(5).empty()) header.shortText = fieldValue(args.text(5), kShortTextWidth);
    if (!args.text(6).empty()) header.longText = fieldValue(args.text(6), kLongTextWidth);
    header.familyId =
        args.text(7).empty() ? state.RunningFamilyId : fieldValue(args.text(7), kFamilyIdWidth);
    BuildOptions options;
    options.filter = args.text(2);
    options.admitSources = args.flag(8);
    return build(scriptPath(args.text(0)), scriptPath(args.text(1)), header, options);
}

CommandResult headerGet(Engine&, Statement& statement) {
    const std::string path = scriptPath(statement.args.text(0));
    // A folder is no package file: it has no header to report.
    if (!isRegularFile(path)) return std::nullopt;
    return ReadHeaderText(path);
}

CommandResult currentHeaderSet(Engine& engine, Statement& statement) {
    PackageState& state = stateOf<PackageState>(engine);
    const Args& args = statement.args;
    state.CurrentHeader.packageId = fieldValue(args.text(0), kPackageIdWidth);
    state.CurrentHeader.originId = fieldValue(args.text(1), kOriginIdWidth);
    state.CurrentHeader.shortText = fieldValue(args.text(2), kShortTextWidth);
    state.CurrentHeader.longText = fieldValue(args.text(3), kLongTextWidth);
    state.RunningFamilyId = fieldValue(args.text(4), kFamilyIdWidth);
    return std::nullopt;
}

CommandResult currentHeaderGet(Engine& engine, Statement&) {
    const PackageState& state = stateOf<PackageState>(engine);
    const PackageHeader& header = state.CurrentHeader;
    return header.packageId + "^^" + header.originId + "^^" + header.shortText + "^^" +
           header.longText + "^^" + state.RunningFamilyId;
}

// Reading a package overwrites the whole CurrentHeader; all but the family id are given back,
// so that they keep describing the running package.
CommandResult extract(Engine& engine, Statement& statement) {
    PackageState& state = stateOf<PackageState>(engine);
    const PackageHeader saved = state.CurrentHeader;
    const ExtractResult result =
        ExtractPackage(state, scriptPath(statement.args.text(0)),
                       scriptPath(statement.args.text(1)), statement.args.text(2), false);
    std::string familyId = std::move(state.CurrentHeader.familyId);
    state.CurrentHeader = saved;
    state.CurrentHeader.familyId = std::move(familyId);
    return BoolToText(result.ok());
}

CommandResult extractedFamilyId(Engine& engine, Statement&) {
    return stateOf<PackageState>(engine).CurrentHeader.familyId;
}

CommandResult codeCompile(Engine& engine, Statement& statement) {
    return IntToText(Compile(engine, statement.args.text(0), statement.args.integer(1, 0)));
}

constexpr CommandEntry kHeaderCommands[] = {{"get", headerGet}};
constexpr CommandEntry kCurrentHeaderCommands[] = {{"set", currentHeaderSet},
                                                   {"get", currentHeaderGet}};
constexpr CommandEntry kExtractedCommands[] = {{"familyid", extractedFamilyId}};
constexpr CommandEntry kCodeCommands[] = {{"compile", codeCompile}};

constexpr CommandEntry kZovCommands[] = {
    {"rebuild", rebuild},
    {"create", create},
    {"header", nullptr, kHeaderCommands},
    {"currentheader", nullptr, kCurrentHeaderCommands},
    {"extract", extract},
    {"extracted", nullptr, kExtractedCommands},
    {"code", nullptr, kCodeCommands},
};

} // namespace

CommandResult zovCommand(Engine& engine, Statement& statement) {
    return dispatchSubCommand(engine, statement, kZovCommands);
}

} // namespace zov
