// Firing events, the queue of events that wait, and the loop that runs an event's lines.
#pragma once

#include <cstdint>
#include <string_view>

namespace zov {

class Engine;

// Runs the event now (immediate, or when none runs) and returns 1, or queues or drops it and
// returns 0. With appendWindowName the window's group name becomes a suffix of the name.
int FireEvent(Engine& engine, std::string_view name, bool immediate, int windowIndex,
              bool appendWindowName);

// Runs at most one due queued event; the host calls it whenever it becomes idle.
void DrainEventQueue(Engine& engine);

// True when the next DrainEventQueue would run an event: the host uses it to decide whether an
// idle pass is worth waking for.
bool hasRunnableQueuedEvent(const Engine& engine, std::uint32_t now);

// Executes lines from the current line until the event ends.
void RunLoop(Engine& engine);

// Ends the running event and every event or function nested in it, as event.end would end
// them: nothing is left running and nothing waits to resume.
void abandonRunningEvent(Engine& engine);

} // namespace zov
