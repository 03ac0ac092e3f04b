// interp_bench in a desktop engine: the full command table (draw, window, ...) and the desktop
// host inside a QApplication, for workloads that use the commands of the window system. Needs
// a display, as the engine does.
//
//   desktop_bench SCRIPT.q EVENT [VARIABLE]
#include "command_table.h"
#include "desktop.h"
#include "workload.h"

#include <QApplication>

int main(int argc, char** argv) {
    if (argc < 3) {
        std::fprintf(stderr, "usage: desktop_bench SCRIPT.q EVENT [VARIABLE]\n");
        return 2;
    }
    int qtArgc = 1;
    QApplication application(qtArgc, argv);
    zov::Desktop desktop;
    zov::Engine engine(desktop, zov::desktopCommands());
    desktop.attach(engine);
    if (!zov::bench::loadWorkload(engine, argv[1])) return 1;
    zov::bench::timeEvent(engine, argv[2], argc > 3 ? argv[3] : nullptr);
    engine.run.terminating = true;
    return 0;
}
