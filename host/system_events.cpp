/*
 * Connects to the application's screen and state signals and turns them into named engine events.
 * Each screen is watched on its own, including every screen added later.
 */
#include "system_events.h"

#include "desktop.h"
#include "engine.h"
#include "run_loop.h"

#include <QGuiApplication>
#include <QScreen>

namespace zov {

SystemEvents::SystemEvents(Desktop& desktop) : desktop_(desktop) {
    auto* application = qGuiApp;
    for (QScreen* screen : QGuiApplication::screens())
        watchScreen(screen);
    // A new screen gets its own geometry connections before the change is announced.
    connect(application, &QGuiApplication::screenAdded, this, [this](QScreen* screen) {
        watchScreen(screen);
        fire("system:display:changed");
    });
    connect(application, &QGuiApplication::screenRemoved, this,
            [this] { fire("system:display:changed"); });
    connect(application, &QGuiApplication::applicationStateChanged, this,
            [this](Qt::ApplicationState state) {
                // Focus changes are reported only while window 0 is in use, and the other states,
                // such as hidden or suspended, fire nothing; screen changes fire either way.
                if (!desktop_.inUse(0)) return;
                if (state == Qt::ApplicationActive)
                    fire("gotfocus");
                else if (state == Qt::ApplicationInactive)
                    fire("lostfocus");
            });
}

void SystemEvents::watchScreen(QScreen* screen) {
    connect(screen, &QScreen::availableGeometryChanged, this,
            [this] { fire("system:desktop:changed"); });
    connect(screen, &QScreen::geometryChanged, this, [this] { fire("system:display:changed"); });
}

void SystemEvents::fire(const char* name) {
    FireEvent(desktop_.engine(), name, false, 0, false);
}

} // namespace zov
