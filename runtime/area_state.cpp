/*
 * Destroys the states in reverse creation order and numbers state types from one process-wide
 * atomic counter.
 */
#include "area_state.h"

#include <atomic>

namespace zov {

AreaStates::~AreaStates() {
    for (auto index = creationOrder_.rbegin(); index != creationOrder_.rend(); ++index)
        slots_[*index].reset();
}

std::size_t AreaStates::nextIndex() {
    static std::atomic<std::size_t> next{0};
    return next++;
}

} // namespace zov
