/*
 * Lays out package bytes by hand for the tests: a 'Z' marker, the five header fields, the count, a
 * size and a name per entry, and then every entry's data in order.
 */
#include "raw_package.h"

#include <algorithm>

namespace zov::test {

RawEntry rawEntry(std::string name, std::string data) {
    return {std::to_string(data.size()), std::move(name), std::move(data)};
}

namespace {

// Cuts value to width bytes and pads it with fill, so each field takes exactly width bytes. For
// example, "FAM" in a width of 10 becomes FAM followed by seven NULs.
void field(std::string& out, std::string_view value, std::size_t width, char fill) {
    std::string text(value.substr(0, std::min(value.size(), width)));
    text.resize(width, fill);
    out += text;
}

} // namespace

std::string rawPackage(const PackageHeader& header, const std::string& fileCountText,
                       const std::vector<RawEntry>& entries) {
    std::string out(1, 'Z');
    field(out, header.familyId, 10, '\0');
    field(out, header.packageId, 16, '\0');
    field(out, header.originId, 16, '\0');
    field(out, header.shortText, 50, '\0');
    field(out, header.longText, 200, '\0');
    field(out, fileCountText, 12, ' ');
    for (const RawEntry& entry : entries) {
        field(out, entry.sizeText, 12, ' ');
        field(out, entry.name, 45, ' ');
    }
    for (const RawEntry& entry : entries)
        out += entry.data;
    return out;
}

std::string rawPackage(const std::vector<RawEntry>& entries) {
    // The default header has an empty origin and texts, and its count matches the number of
    // entries.
    return rawPackage({"FAMILY0001", "11ABCD2222EFGH33", "", "", ""},
                      std::to_string(entries.size()), entries);
}

} // namespace zov::test
