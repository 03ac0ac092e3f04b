// Loading a compiled code file into the line store and registering its declarations.
#pragma once

#include <filesystem>
#include <string_view>

namespace zov {

class Engine;

// Code larger than kMaxCodeSize: the engine does not start. It says why ("The code file is too
// large." on standard error and in the host's message) and ends with exit status 1.
void refuseCode(Engine& engine);

// Fills the line store from the code file at `path` (every byte inverted). When the file
// cannot be read the host is asked to terminate and false is returned; when it is larger than
// kMaxCodeSize it is refused as loadCodeText refuses text.
bool LoadCode(Engine& engine, const std::filesystem::path& path);

// The same from code text that is already plain. Text larger than kMaxCodeSize loads nothing:
// "The code file is too large." goes to standard error and the host's message, the engine
// terminates with exit status 1, and false is returned.
bool loadCodeText(Engine& engine, std::string_view text);

// Registers an event or function declared by one stored line (target prefix included).
void registerDeclaration(Engine& engine, std::string_view line, int number);

} // namespace zov
