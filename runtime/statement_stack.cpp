#include "statement_stack.h"

namespace zov {

Statement& StatementStack::push() {
    if (depth_ == entries_.size()) entries_.push_back(std::make_unique<Statement>());
    current_ = depth_;
    return *entries_[depth_++];
}

void StatementStack::pop() {
    // The finished statement stays current for the run loop that ran it.
    current_ = --depth_;
}

const Statement* StatementStack::current() const {
    return current_ == kNone ? nullptr : entries_[current_].get();
}

Statement* StatementStack::current() {
    return current_ == kNone ? nullptr : entries_[current_].get();
}

} // namespace zov
