// The events and functions a script declares, registered once when its code is loaded.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace zov {

inline constexpr std::size_t kMaxEvents = 5000;
inline constexpr std::size_t kMaxFunctions = 6000;
inline constexpr std::size_t kMaxEventNameLength = 127;

struct StringHash {
    using is_transparent = void;
    std::size_t operator()(std::string_view text) const noexcept {
        return std::hash<std::string_view>{}(text);
    }
};

template <typename Value>
using StringMap = std::unordered_map<std::string, Value, StringHash, std::equal_to<>>;

class EventRegistry {
public:
    void clear();
    // Adds one declaration; declarations past the capacity are ignored. Returns false then.
    bool add(std::string_view name, int line);

    std::size_t size() const { return count_; }
    // The plain substring test against every declared name followed by "--".
    bool mayBeDeclared(std::string_view name) const {
        return nameList_.find(name) != std::string::npos;
    }
    // Declaration lines of `name`, in declaration order.
    const std::vector<int>* linesOf(std::string_view name) const;
    const std::string& nameList() const { return nameList_; }

private:
    StringMap<std::vector<int>> lines_;
    std::string nameList_;
    std::size_t count_ = 0;
};

class FunctionRegistry {
public:
    void clear();
    bool add(std::string_view name, int line);

    std::size_t size() const { return count_; }
    // The declaration line of the first function so named, or -1.
    int find(std::string_view name) const;

private:
    StringMap<int> firstLine_;
    std::size_t count_ = 0;
};

} // namespace zov
