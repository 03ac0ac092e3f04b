// The keyword tables of the disk command's groups, looked up in the third command word.
#pragma once

#include "dispatcher.h"

#include <optional>
#include <span>
#include <string>
#include <vector>

namespace zov {

class Engine;

// copy, compress, expand, size, delete, move, exists, list, older, date, load, save, merge.
std::span<const CommandEntry> diskFileKeywords();
// create, remove, exists, list, setassystem.
std::span<const CommandEntry> diskFolderKeywords();
// list, type, ffreespace, freespace, totalspace, label, sysname.
std::span<const CommandEntry> diskDriveKeywords();
// folder, open, save: the file and folder dialogs.
std::span<const CommandEntry> diskDialogKeywords();

// The file keywords that move whole contents between files and script values, with their own
// keywords in the fourth and fifth command words (disk_content_keywords.cpp).
CommandResult loadKeyword(Engine& engine, Statement& statement);
CommandResult saveKeyword(Engine& engine, Statement& statement);
CommandResult mergeKeyword(Engine& engine, Statement& statement);

// Writes `names` into elements 0, 1, 2, ... of the variable named by A1 (created when missing);
// the elements after them keep their values.
void storeNames(Engine& engine, Statement& statement, const std::vector<std::string>& names);

} // namespace zov
