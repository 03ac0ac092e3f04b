// The application object of the desktop engine. An exception that escapes the handling of one
// window-system event is reported to the script as the "exception" event instead of ending the
// process; without such an event the engine ends.
#pragma once

#include <QApplication>

namespace zov {

class Engine;

class EngineApplication : public QApplication {
public:
    EngineApplication(int& argc, char** argv);

    void attach(Engine& engine) { engine_ = &engine; }
    bool notify(QObject* receiver, QEvent* event) override;

private:
    Engine* engine_ = nullptr;
};

} // namespace zov
