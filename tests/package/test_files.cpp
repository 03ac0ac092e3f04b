/*
 * Gives each test a fresh folder under the system temporary directory and deletes it with all its
 * contents afterward. Alongside it are whole-file helpers that throw std::runtime_error when a
 * file cannot be written or read.
 */
#include "test_files.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <stdexcept>
#include <stdlib.h>

namespace zov::test {

TempFolder::TempFolder() {
    std::string pattern = (std::filesystem::temp_directory_path() / "zov-package-XXXXXX").string();
    // mkdtemp fills in the XXXXXX in place and creates the folder. The trailing "/" lets operator/
    // append a name directly.
    if (::mkdtemp(pattern.data()) == nullptr) throw std::runtime_error("mkdtemp failed");
    path_ = pattern + "/";
}

TempFolder::~TempFolder() {
    // Errors go into ignored rather than being thrown, since a destructor must not throw. Owner
    // permissions are added to each entry before increment descends into it, so a folder whose
    // access a test removed can be listed by the time it is entered.
    std::error_code ignored;
    // Tests take permissions away from some files and folders; give them back first.
    for (auto it = std::filesystem::recursive_directory_iterator(path_, ignored);
         it != std::filesystem::recursive_directory_iterator(); it.increment(ignored))
        std::filesystem::permissions(it->path(), std::filesystem::perms::owner_all,
                                     std::filesystem::perm_options::add, ignored);
    std::filesystem::remove_all(path_, ignored);
}

void writeFile(const std::string& path, std::string_view content) {
    std::ofstream file(path, std::ios::binary | std::ios::trunc);
    file.write(content.data(), static_cast<std::streamsize>(content.size()));
    // Checking the stream after the write covers both an open that failed and a write that failed.
    if (!file) throw std::runtime_error("cannot write " + path);
}

std::string readFile(const std::string& path) {
    std::ifstream file(path, std::ios::binary);
    if (!file) throw std::runtime_error("cannot read " + path);
    return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
}

bool exists(const std::string& path) {
    std::error_code ignored;
    // symlink_status does not follow links, so a dangling link counts as existing.
    return std::filesystem::symlink_status(path, ignored).type() !=
           std::filesystem::file_type::not_found;
}

std::vector<std::string> listFolder(const std::string& folder) {
    std::vector<std::string> names;
    for (const auto& item : std::filesystem::directory_iterator(folder))
        names.push_back(item.path().filename().string());
    // Sorted so that tests can compare against a fixed list whatever order the directory yields.
    std::sort(names.begin(), names.end());
    return names;
}

void makeFolder(const std::string& path) {
    std::filesystem::create_directories(path);
}

void removeAll(const std::string& path) {
    std::filesystem::remove_all(path);
}

} // namespace zov::test
