// The state of each command area, owned by the engine and made on first use:
//   SoundState& sound = stateOf<SoundState>(engine);
// A command area (or a plugin) brings its own state type; nothing is added to the engine or the
// host for it. A state type is default-constructible or constructible from the engine; the
// states go with the engine, the last made first.
#pragma once

#include <cstddef>
#include <memory>
#include <type_traits>
#include <vector>

namespace zov {

class Engine;

class AreaStates {
public:
    AreaStates() = default;
    AreaStates(const AreaStates&) = delete;
    AreaStates& operator=(const AreaStates&) = delete;
    ~AreaStates();

    template <class State> State& get(Engine& engine) {
        const std::size_t index = indexOf<State>();
        if (index >= slots_.size()) slots_.resize(index + 1);
        if (!slots_[index]) {
            std::unique_ptr<State> made;
            if constexpr (std::is_constructible_v<State, Engine&>)
                made = std::make_unique<State>(engine);
            else
                made = std::make_unique<State>();
            slots_[index] = Owned(made.release(),
                                  Destroy{[](void* state) { delete static_cast<State*>(state); }});
            creationOrder_.push_back(index);
        }
        return *static_cast<State*>(slots_[index].get());
    }

private:
    struct Destroy {
        void (*destroy)(void*) = nullptr;
        void operator()(void* state) const { destroy(state); }
    };
    using Owned = std::unique_ptr<void, Destroy>;

    // Each state type gets a small number, the same for every engine of the process.
    static std::size_t nextIndex();
    template <class State> static std::size_t indexOf() {
        static const std::size_t index = nextIndex();
        return index;
    }

    std::vector<Owned> slots_;
    std::vector<std::size_t> creationOrder_;
};

} // namespace zov
