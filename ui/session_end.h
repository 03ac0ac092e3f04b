// The end of the desktop session reaches a process as SIGTERM (or SIGHUP when its terminal
// goes); the engine treats it as the session-end message: it unloads, running the script's
// "unload" and "terminate" events, and ends.
#pragma once

#include <QObject>
#include <QSocketNotifier>
#include <memory>

namespace zov {

class SessionEnd : public QObject {
    Q_OBJECT

public:
    SessionEnd();
    ~SessionEnd() override;

signals:
    void requested();

private:
    std::unique_ptr<QSocketNotifier> notifier_;
};

} // namespace zov
