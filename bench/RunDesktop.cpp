// The whole program on a desktop: the application object, start-up, the event loop until the
// bench closes, shutdown.
#include <QApplication>

#include "bench/Startup.h"

int RunVelorin(int& argc, char** argv) {
    QApplication application(argc, argv);
    // The bench alone decides when the program ends (a confirmed close), not the last window.
    QApplication::setQuitOnLastWindowClosed(false);
    int exitCode = 0;
    // A spectrum file named on the command line opens into the analyzer after the language dialog.
    if (StartVelorin({}, SpectrumFileArgument(QCoreApplication::arguments())) == StartupResult::Running)
        exitCode = QApplication::exec();
    ShutdownVelorin();
    return exitCode;
}
