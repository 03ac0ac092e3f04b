#include "engine_application.h"

#include "engine.h"
#include "script_error.h"

#include <exception>

namespace zov {

EngineApplication::EngineApplication(int& argc, char** argv) : QApplication(argc, argv) {}

bool EngineApplication::notify(QObject* receiver, QEvent* event) {
    // Commands catch their own exceptions in the dispatcher; this catches those of the host's
    // own handling of an event, so that Qt's event delivery never sees one.
    try {
        return QApplication::notify(receiver, event);
    } catch (const std::exception& exception) {
        if (!engine_) throw;
        ReportException(*engine_, exception.what());
        return false;
    }
}

} // namespace zov
