// Changes of the desktop that reach the main window as system messages: the work area, the
// display configuration, and the application gaining or losing the focus.
#pragma once

#include <QObject>

class QScreen;

namespace zov {

class Desktop;

class SystemEvents : public QObject {
    Q_OBJECT

public:
    explicit SystemEvents(Desktop& desktop);

private:
    void watchScreen(QScreen* screen);
    void fire(const char* name);

    Desktop& desktop_;
};

} // namespace zov
