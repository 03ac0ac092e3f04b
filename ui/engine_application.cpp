#include "engine_application.h"

#include "engine.h"
#include "run_loop.h"

#include <exception>

namespace zov {

EngineApplication::EngineApplication(int& argc, char** argv) : QApplication(argc, argv) {}

bool EngineApplication::notify(QObject* receiver, QEvent* event) {
    try {
        return QApplication::notify(receiver, event);
    } catch (const std::exception& exception) {
        if (!engine_) throw;
        engine_->errorRecord = exception.what();
        if (FireEvent(*engine_, "exception", false, 0, false) == 0) QCoreApplication::exit(0);
        return false;
    }
}

} // namespace zov
