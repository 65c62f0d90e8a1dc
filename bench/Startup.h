#pragma once
// The program's start-up and shutdown: engine first, then the windows in their fixed order,
// each reached through its process-wide reference.
#include <QString>
#include <QStringList>
#include <functional>

// Told the name of each start-up step as it completes ("EngineStartup", "ApplicationTitle",
// "Form1", "LanguageDlg", "GamEnergy", "Form3", "AboutBox", "Form2", "DetParam", "BenchLink",
// "ShowForm1"); tests record the order and look at the program's state at each step.
using StartupObserver = std::function<void(const QString& step)>;

enum class StartupResult {
    Running,          // every window exists and the bench is shown: run the event loop
    LanguageDeclined, // the language dialog was not confirmed: end without a message
};

// The application object must exist; no window may exist yet. A spectrum file named (the program's
// one command-line argument, as a file association passes it) is opened into the analyzer once
// the bench is set up, through Open's own checks and messages; the analyzer is shown for it.
StartupResult StartVelorin(const StartupObserver& observe = {}, const QString& spectrumFile = {});

// The spectrum file a command line names: its first argument after the program, or nothing.
QString SpectrumFileArgument(const QStringList& arguments);

// Destroys every window that exists, in the reverse order of creation, clears the references
// and the bench link, and runs the engine's shutdown.
void ShutdownVelorin();

// Lets the analyzer redraw the bench detector and reset the dialog's detector type.
void InstallBenchLink();

// The whole program: application object, start-up, event loop, shutdown. Returns the exit code.
int RunVelorin(int& argc, char** argv);

// The name the window system shows for the application as a whole.
inline const QString ApplicationTitle = QStringLiteral("Velorin");
