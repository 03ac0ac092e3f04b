/*
 * Keeps variables in a vector indexed by their number, with a map from name to number beside it;
 * every change that moves a variable updates both. Creating or removing a variable changes
 * layout_, so a number cached for a name can be checked. Element writes grow the array up to the
 * index and reset vettedLength through the mutable operator[], which only appendToFirst avoids.
 */
#include "variable_store.h"

namespace zov {

int VariableStore::find(std::string_view name) const {
    const auto found = numbers_.find(name);
    return found == numbers_.end() ? -1 : found->second;
}

int VariableStore::findOrCreate(std::string_view name) {
    if (const int number = find(name); number >= 0) return number;
    // A new variable gets one empty element, so element 0 exists for appendToFirst.
    variables_.push_back({std::string(name), {std::string()}});
    const int number = count() - 1;
    numbers_.emplace(std::string(name), number);
    ++layout_;
    return number;
}

void VariableStore::remove(int number) {
    // The name is taken from the variable before that variable is erased.
    numbers_.erase(variables_[static_cast<std::size_t>(number)].name);
    variables_.erase(variables_.begin() + number);
    ++layout_;
    // Every later variable moves down one number: removing b from a, b, c gives c number 1.
    for (int later = number; later < count(); ++later)
        numbers_[variables_[static_cast<std::size_t>(later)].name] = later;
}

std::string* VariableStore::element(int number, int index) {
    // Checked before resizing, so an index out of bounds allocates nothing.
    if (index < 0 || index > kMaxVariableIndex) return nullptr;
    auto& elements = (*this)[number].elements;
    const auto position = static_cast<std::size_t>(index);
    if (position >= elements.size()) elements.resize(position + 1);
    return &elements[position];
}

bool VariableStore::setElement(int number, int index, std::string_view value) {
    std::string* slot = element(number, index);
    if (slot) slot->assign(value);
    return slot != nullptr;
}

bool VariableStore::setElementTaking(int number, int index, std::string&& value) {
    std::string* slot = element(number, index);
    if (slot) *slot = std::move(value);
    return slot != nullptr;
}

void VariableStore::setArray(int number, std::string_view list) {
    auto& elements = (*this)[number].elements;
    std::size_t used = 0;
    std::size_t pos = 0;
    // "a^^b" gives "a" and "b"; "a^^" gives "a" alone, since the loop stops when `pos` reaches the
    // end; "^^a" gives "" and "a".
    while (pos < list.size()) {
        const std::size_t next = list.find("^^", pos);
        const std::size_t end = next == std::string_view::npos ? list.size() : next;
        if (used == elements.size()) elements.emplace_back();
        // Existing strings are reused through assign; the resize afterwards drops any left over.
        elements[used++].assign(list.substr(pos, end - pos));
        if (next == std::string_view::npos) break;
        pos = next + 2;
    }
    elements.resize(used);
}

void VariableStore::appendToFirst(int number, std::string_view tail) {
    // Direct access to the vector, so the reset in operator[] does not undo the vetted length set
    // below.
    Variable& variable = variables_[static_cast<std::size_t>(number)];
    std::string& first = variable.elements.front();
    first.append(tail);
    variable.vettedLength = first.size();
}

std::string VariableStore::joinArray(const std::vector<std::string>& elements,
                                     std::string_view separator) {
    std::string result;
    for (std::size_t i = 0; i < elements.size(); ++i) {
        // The separator goes only between elements, so an empty array yields the empty text.
        if (i > 0) result.append(separator);
        result.append(elements[i]);
    }
    return result;
}

} // namespace zov
