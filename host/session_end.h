// The end of the desktop session reaches a process as SIGTERM (or SIGHUP when its terminal
// goes); the engine treats it as the session-end message: the running event stops at its
// current line, then the engine unloads, running the script's "unload" and "terminate" events
// (which cannot cancel it), and ends.
#pragma once

#include <QObject>
#include <QSocketNotifier>
#include <atomic>
#include <memory>

namespace zov {

class SessionEnd : public QObject {
    Q_OBJECT

public:
    SessionEnd();
    ~SessionEnd() override;

    // The flag a signal sets to stop the running event.
    void interrupts(std::atomic<bool>& flag);

signals:
    void requested();

private:
    std::unique_ptr<QSocketNotifier> notifier_;
};

} // namespace zov
