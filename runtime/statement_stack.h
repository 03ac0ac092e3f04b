// The statements being run, the innermost last. Each nesting level keeps one entry that is
// reused, so that splitting a statement reuses the capacity of the texts before it.
#pragma once

#include "command.h"

#include <cstddef>
#include <memory>
#include <vector>

namespace zov {

class StatementStack {
public:
    // A fresh entry for a statement about to be split and run.
    Statement& push();
    void pop();

    // The statement an error record names: the running handler's own, or the one that ran last
    // at the level of the run loop that reports. Null before the first statement.
    const Statement* current() const;
    Statement* current();

    // A run loop that starts inside a handler gives the handler its statement back when it
    // ends, so that the handler's own errors name it again.
    std::size_t mark() const { return current_; }
    void restore(std::size_t mark) { current_ = mark; }

private:
    static constexpr std::size_t kNone = static_cast<std::size_t>(-1);

    std::vector<std::unique_ptr<Statement>> entries_;
    std::size_t depth_ = 0;
    std::size_t current_ = kNone;
};

// Holds a stack entry for as long as its statement runs.
class StatementScope {
public:
    explicit StatementScope(StatementStack& stack) : stack_(stack), statement_(stack.push()) {}
    ~StatementScope() { stack_.pop(); }
    StatementScope(const StatementScope&) = delete;
    StatementScope& operator=(const StatementScope&) = delete;

    Statement& statement() { return statement_; }

private:
    StatementStack& stack_;
    Statement& statement_;
};

} // namespace zov
