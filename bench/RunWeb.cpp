// The whole program in a web page. The page's own event loop runs the program once main has
// returned, so the application object outlives main, and no event loop of Qt's is entered: the
// page's one level of suspended call stack stays free for the modal dialogs' exec() (the language
// dialog's among them). Exit shuts the windows down and leaves the page's closing notice.
#include <QApplication>
#include <QTimer>

#include "bench/Main.h"
#include "bench/Startup.h"
#include "platform/NormalWindows.h"
#include "platform/WebPage.h"

namespace {

void EndOnThePage() {
    ShutdownVelorin();
    ShowClosedPage();
}

} // namespace

int RunVelorin(int& argc, char** argv) {
    static int arguments = argc; // QApplication keeps a reference to its count
    static QApplication application(arguments, argv);
    QApplication::setQuitOnLastWindowClosed(false);
    KeepWindowsNormal();
    if (StartVelorin() != StartupResult::Running) {
        EndOnThePage();
        return 0;
    }
    // The bench's close handler is still on the stack: the windows go once it has returned.
    Form1->EndApplication = [] { QTimer::singleShot(0, &EndOnThePage); };
    return 0;
}
