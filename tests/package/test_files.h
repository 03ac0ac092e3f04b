// Helpers of the package tests: a temporary folder and whole-file reads and writes.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace zov::test {

class TempFolder {
public:
    TempFolder();
    ~TempFolder();
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;

    // Ends with "/".
    const std::string& path() const { return path_; }
    std::string operator/(std::string_view name) const { return path_ + std::string(name); }

private:
    std::string path_;
};

void writeFile(const std::string& path, std::string_view content);
std::string readFile(const std::string& path);
bool exists(const std::string& path);
// The names in `folder`, sorted, without "." and "..".
std::vector<std::string> listFolder(const std::string& folder);
void makeFolder(const std::string& path);
void removeAll(const std::string& path);

} // namespace zov::test
