// Packages assembled byte by byte, so that tests can write what the builder never would.
#pragma once

#include "package_format.h"

#include <string>
#include <vector>

namespace zov::test {

struct RawEntry {
    std::string sizeText; // written as given into the 12-byte field
    std::string name;     // written as given into the 45-byte field
    std::string data;
};

// An entry whose size text is the length of its data.
RawEntry rawEntry(std::string name, std::string data);

// Marker, the five header fields (NUL-filled), fileCount text (space-filled), the directory and
// the data, laid out by hand.
std::string rawPackage(const PackageHeader& header, const std::string& fileCountText,
                       const std::vector<RawEntry>& entries);
std::string rawPackage(const std::vector<RawEntry>& entries);

} // namespace zov::test
