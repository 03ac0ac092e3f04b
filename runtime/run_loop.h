// Firing events, the queue of events that wait, and the loop that runs an event's lines.
#pragma once

#include <string_view>

namespace zov {

class Engine;

// Runs the event now (immediate, or when none runs) and returns 1, or queues or drops it and
// returns 0. With appendWindowName the window's group name becomes a suffix of the name.
int FireEvent(Engine& engine, std::string_view name, bool immediate, int windowIndex,
              bool appendWindowName);

// Runs at most one due queued event; the host calls it whenever it becomes idle.
void DrainEventQueue(Engine& engine);

// Executes lines from the current line until the event ends.
void RunLoop(Engine& engine);

} // namespace zov
