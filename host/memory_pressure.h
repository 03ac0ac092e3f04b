// Low memory reaches the script as "system:lowmemory". The kernel's memory pressure information
// raises a notification when tasks stall waiting for memory (150 ms within any second); where the
// kernel offers none, the event never fires. Nothing is polled.
#pragma once

#include <QObject>
#include <QSocketNotifier>
#include <memory>

namespace zov {

class Desktop;

class MemoryPressure : public QObject {
    Q_OBJECT

public:
    explicit MemoryPressure(Desktop& desktop);
    ~MemoryPressure() override;

private:
    Desktop& desktop_;
    int fd_ = -1;
    std::unique_ptr<QSocketNotifier> notifier_;
};

} // namespace zov
