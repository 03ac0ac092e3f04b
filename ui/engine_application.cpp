#include "engine_application.h"

#include "engine.h"
#include "run_loop.h"

#include <exception>

namespace zov {
namespace {

// The exception left the running event and every event or function nested in it: end them as
// event.end would, so that "exception" runs at once instead of waiting behind an event that
// will never finish.
void abandonRunningEvent(Engine& engine) {
    engine.run.currentLine = -1;
    engine.run.currentEvent.clear();
    engine.calls.clear();
    engine.savedLineBytes = 0;
}

} // namespace

EngineApplication::EngineApplication(int& argc, char** argv) : QApplication(argc, argv) {}

bool EngineApplication::notify(QObject* receiver, QEvent* event) {
    try {
        return QApplication::notify(receiver, event);
    } catch (const std::exception& exception) {
        if (!engine_) throw;
        abandonRunningEvent(*engine_);
        engine_->errorRecord = exception.what();
        if (FireEvent(*engine_, "exception", false, 0, false) == 0) QCoreApplication::exit(0);
        return false;
    }
}

} // namespace zov
