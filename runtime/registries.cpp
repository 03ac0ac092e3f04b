/*
 * Keeps the events and functions a loaded script declares: every declaration line for each event
 * name and the first line for each function name, each kind up to its own capacity.
 */
#include "registries.h"

namespace zov {

void EventRegistry::clear() {
    lines_.clear();
    nameList_.clear();
    count_ = 0;
}

bool EventRegistry::add(std::string_view name, int line) {
    if (count_ == kMaxEvents) return false;
    ++count_;
    // The name list is only a substring test, so a name that is part of a longer declared name
    // also passes mayBeDeclared while linesOf still returns null for it.
    nameList_.append(name).append("--");
    auto found = lines_.find(name);
    if (found == lines_.end()) found = lines_.emplace(std::string(name), std::vector<int>{}).first;
    found->second.push_back(line);
    return true;
}

const std::vector<int>* EventRegistry::linesOf(std::string_view name) const {
    const auto found = lines_.find(name);
    return found == lines_.end() ? nullptr : &found->second;
}

void FunctionRegistry::clear() {
    firstLine_.clear();
    count_ = 0;
}

bool FunctionRegistry::add(std::string_view name, int line) {
    if (count_ == kMaxFunctions) return false;
    ++count_;
    // A duplicate name still uses up one of kMaxFunctions, even though emplace keeps the earlier
    // line.
    firstLine_.emplace(std::string(name), line); // the first declaration wins
    return true;
}

int FunctionRegistry::find(std::string_view name) const {
    const auto found = firstLine_.find(name);
    return found == firstLine_.end() ? -1 : found->second;
}

} // namespace zov
