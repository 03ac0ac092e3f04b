// The one store of named variables. Every variable is an array of texts; element 0 is its
// plain value. Variables keep their creation order: a variable's position is its number.
#pragma once

#include "registries.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace zov {

// Writing an index beyond this bound is an invalid index: one statement must not be able to
// allocate millions of elements by accident.
inline constexpr int kMaxVariableIndex = 1048575;

class VariableStore {
public:
    struct Variable {
        std::string name;
        std::vector<std::string> elements; // highest index is size() - 1; -1 when empty
        // How many leading bytes of element 0 the in-place append has examined since anything
        // else last wrote the variable (see appendToFirst). Every other write sets it to 0.
        std::size_t vettedLength = 0;
    };

    // The variable number, or -1.
    int find(std::string_view name) const;
    // The variable number; a missing variable is created with one empty element.
    int findOrCreate(std::string_view name);
    // Removes a variable; the ones after it move down one number.
    void remove(int number);

    int count() const { return static_cast<int>(variables_.size()); }
    // Changes whenever a variable is created or removed: a number found for a name stays the
    // variable's number for as long as this is unchanged.
    std::uint64_t layout() const { return layout_; }
    bool valid(int number) const { return number >= 0 && number < count(); }
    // Mutable access counts as a write: it forgets what the in-place append had examined.
    Variable& operator[](int number) {
        Variable& variable = variables_[static_cast<std::size_t>(number)];
        variable.vettedLength = 0;
        return variable;
    }
    const Variable& operator[](int number) const {
        return variables_[static_cast<std::size_t>(number)];
    }

    // Writes one element, creating empty elements up to it. False when index is out of bounds.
    bool setElement(int number, int index, std::string_view value);
    // The same, taking over the value's storage.
    bool setElementTaking(int number, int index, std::string&& value);
    // Replaces the whole array by the pieces of `list` split at "^^" ("a^^" gives one element,
    // the empty text none).
    void setArray(int number, std::string_view list);
    // Appends `tail` to element 0, which must exist, and records that the whole element is now
    // vetted: the caller examined the bytes up to vettedLength before and `tail` now. The
    // next write of any other kind forgets it.
    void appendToFirst(int number, std::string_view tail);
    // Element 0 and every further element joined by "^^".
    static std::string joinArray(const std::vector<std::string>& elements,
                                 std::string_view separator);

private:
    // The element, created with empty ones up to it; null when the index is out of bounds.
    std::string* element(int number, int index);

    std::vector<Variable> variables_;
    StringMap<int> numbers_;
    std::uint64_t layout_ = 0;
};

} // namespace zov
