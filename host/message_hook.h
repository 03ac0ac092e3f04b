// The application-wide message hook: every mouse and key message of any engine window is also
// reported to the script as a global event of the main window, before the window handles it.
#pragma once

#include <QObject>

namespace zov {

class Desktop;

class MessageHook : public QObject {
    Q_OBJECT

public:
    explicit MessageHook(Desktop& desktop);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void fire(const char* name, bool suffix);

    Desktop& desktop_;
};

} // namespace zov
