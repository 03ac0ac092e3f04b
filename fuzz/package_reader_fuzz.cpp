// Reads arbitrary bytes as a package: the header summary, the directory with plain sizes, and an
// extraction into a scratch folder. Nothing may crash, and no file may appear outside the
// destination.
#include "package_extract.h"
#include "package_format.h"

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

namespace {

namespace fs = std::filesystem;

// Holds one temporary folder with the package file and the extraction destination inside it; every
// input reuses the same folders.
struct Scratch {
    Scratch() {
        std::string pattern = (fs::temp_directory_path() / "package-fuzz-XXXXXX").string();
        // mkdtemp fills in the XXXXXX of the pattern in place, so the pattern then holds the
        // created folder's path; without the folder no input can run.
        if (::mkdtemp(pattern.data()) == nullptr) std::abort();
        root = pattern + "/";
        package = root + "input.zov";
        destination = root + "out/";
        fs::create_directory(destination);
    }
    ~Scratch() {
        std::error_code ignored;
        fs::remove_all(root, ignored);
    }

    std::string root;
    std::string package;
    std::string destination;
};

// Created on the first input and removed when the process exits.
Scratch& scratch() {
    static Scratch folders;
    return folders;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    Scratch& folders = scratch();
    // Truncating keeps no bytes of a longer earlier input. The temporary stream closes at the end
    // of the statement, before the readers open the file.
    std::ofstream(folders.package, std::ios::binary | std::ios::trunc)
        .write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));

    zov::ReadHeaderText(folders.package);
    zov::ReadPackageDirectory(folders.package, true);
    zov::PackageState state;
    // Nothing creates this folder, so if "base" appears under the root, the check below aborts.
    state.baseFolder = folders.root + "base/";
    const zov::ExtractResult result =
        zov::ExtractPackage(state, folders.package, folders.destination, "", false);

    for (const std::string& name : result.extracted)
        if (!zov::isSafeEntryName(name) || !fs::exists(folders.destination + name)) std::abort();
    for (const auto& item : fs::directory_iterator(folders.root)) {
        const std::string name = item.path().filename().string();
        if (name != "input.zov" && name != "out") std::abort(); // something escaped
    }
    // Emptied after each input so that the next input's checks see only its own files.
    for (const auto& item : fs::directory_iterator(folders.destination))
        fs::remove_all(item.path());
    return 0;
}
