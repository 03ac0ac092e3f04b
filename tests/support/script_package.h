// Packages that tests build from script source, as the author's tool builds them: the source
// compiled into the code file of a folder, the folder packed with the ids given.
#pragma once

#include "compile_source.h"
#include "line_store.h"
#include "package_builder.h"

#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <string>

namespace zov::testing {

// Compiles `source` into `folder`/`codeName` (created when missing).
inline void writeCompiledCode(const std::filesystem::path& folder, const std::string& source,
                              const std::string& codeName = "identity.qexe") {
    std::filesystem::create_directories(folder);
    const CompiledSource compiled = compileSource(source);
    ASSERT_FALSE(compiled.error) << compiled.error->message << ": " << compiled.error->line;
    std::string code = compiled.code;
    invertBytes(code);
    std::ofstream(folder / codeName, std::ios::binary) << code;
}

// Packs `folder` into `packagePath`.
inline void packFolder(const std::filesystem::path& folder, const std::string& packagePath,
                       const std::string& packageId, const std::string& familyId) {
    PackageHeader header;
    header.packageId = packageId;
    header.familyId = familyId;
    EXPECT_EQ(BuildPackage(folder.string(), packagePath, header).value(), 0);
}

// The line an engine run with ZOV_MESSAGEBOX prints for a message box showing `text`.
inline std::string messageLine(const std::string& text) {
    return "zov-message: " + text;
}

} // namespace zov::testing
