// A vector that keeps its first N elements inside itself, for the short lists built while
// evaluating a statement: most statements never touch the heap.
#pragma once

#include <cstddef>
#include <type_traits>
#include <vector>

namespace zov {

template <typename T, std::size_t N> class SmallVector {
public:
    std::size_t size() const { return size_; }
    bool empty() const { return size_ == 0; }
    T& operator[](std::size_t i) { return i < N ? storage_.items[i] : overflow_[i - N]; }
    const T& operator[](std::size_t i) const {
        return i < N ? storage_.items[i] : overflow_[i - N];
    }
    T& back() { return (*this)[size_ - 1]; }

    void push_back(const T& value) {
        if (size_ < N)
            storage_.items[size_] = value;
        else
            overflow_.push_back(value);
        ++size_;
    }
    void pop_back() {
        if (size_ > N) overflow_.pop_back();
        --size_;
    }
    // Removes element i, moving the later ones down.
    void erase(std::size_t i) {
        for (std::size_t k = i; k + 1 < size_; ++k)
            (*this)[k] = (*this)[k + 1];
        pop_back();
    }

private:
    static_assert(std::is_trivially_copyable_v<T> && std::is_trivially_destructible_v<T>);
    // Left unconstructed: only the first size_ elements are ever read.
    union Storage {
        Storage() {}
        T items[N];
    } storage_;
    std::vector<T> overflow_;
    std::size_t size_ = 0;
};

} // namespace zov
