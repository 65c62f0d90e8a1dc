// The monkey over the whole program: start-up with the language dialog, then random user actions
// on every window for MONKEY_SECONDS (default 60) with the seed MONKEY_SEED (default: from the
// clock), the invariants after every action, and the bench's Exit at the end.
#include <QApplication>
#include <QDir>
#include <QFrame>
#include <QTemporaryDir>
#include <QTest>

#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>

// Built with the sanitizers, their reports end with the seed and the last actions too.
#if defined(__SANITIZE_ADDRESS__)
#include <sanitizer/common_interface_defs.h>
#define VELORIN_MONKEY_SANITIZER_CALLBACK 1
#endif

#include "analyzer/Detektor.h"
#include "bench/Main.h"
#include "bench/Startup.h"
#include "engine/EngineLifecycle.h"
#include "engine/Random.h"
#include "tests/monkey/ActionLog.h"
#include "tests/monkey/Invariants.h"
#include "tests/monkey/Monkey.h"

namespace {

uint64_t SeedFromEnvironment() {
    const QByteArray text = qgetenv("MONKEY_SEED");
    bool ok = false;
    const uint64_t seed = text.toULongLong(&ok);
    if (ok)
        return seed;
    return static_cast<uint64_t>(std::chrono::system_clock::now().time_since_epoch().count()) %
           1'000'000'000ULL;
}

int SecondsFromEnvironment() {
    bool ok = false;
    const int seconds = qEnvironmentVariableIntValue("MONKEY_SECONDS", &ok);
    return ok && seconds > 0 ? seconds : 60;
}

// The warnings of every synthetic click nobody took (a disabled button) and of what the offscreen
// platform cannot do (raise a window, grab the keyboard for a menu) would drown the report; the
// rest pass on.
QtMessageHandler PreviousHandler = nullptr;
void QuietHandler(QtMsgType type, const QMessageLogContext& context, const QString& message) {
    if (message.contains(QStringLiteral("not accepted by receiving widget")) ||
        message.startsWith(QStringLiteral("This plugin does not support")))
        return;
    PreviousHandler(type, context, message);
}

#ifdef VELORIN_MONKEY_SANITIZER_CALLBACK
void SanitizerDeath() {
    if (ActionLog::Current)
        ActionLog::Current->Report("a sanitizer stopped the run");
}
#endif

// UndefinedBehaviorSanitizer ends the run without the death callback; with abort_on_error it
// aborts, as a failed assertion or qFatal does: the report is printed on the way out.
void Aborted(int) {
    if (ActionLog::Current)
        ActionLog::Current->Report("the run aborted (a sanitizer, an assertion or qFatal)");
    std::signal(SIGABRT, SIG_DFL);
    std::raise(SIGABRT);
}

// The folders a run may write to and every place it might write otherwise, all under one
// temporary root: the program's folder, the home folder and its standard folders, the working folder.
struct RunFolders {
    QTemporaryDir Root;
    QString Program, Home, Work;

    RunFolders() {
        Program = Root.filePath(QStringLiteral("program"));
        Home = Root.filePath(QStringLiteral("home"));
        Work = Root.filePath(QStringLiteral("work"));
        for (const QString& folder : {Program, Home, Work})
            QDir().mkpath(folder);
        qputenv("HOME", Home.toLocal8Bit());
        for (const char* name : {"XDG_CONFIG_HOME", "XDG_DATA_HOME", "XDG_CACHE_HOME", "XDG_STATE_HOME",
                                 "XDG_PICTURES_DIR", "XDG_DOCUMENTS_DIR"})
            qunsetenv(name);
        qputenv("XDG_RUNTIME_DIR", Root.filePath(QStringLiteral("runtime")).toLocal8Bit());
        QDir().mkpath(Root.filePath(QStringLiteral("runtime")));
        QFile::setPermissions(Root.filePath(QStringLiteral("runtime")),
                              QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
        QDir::setCurrent(Work);
    }
};

} // namespace

int main(int argc, char** argv) {
    const uint64_t seed = SeedFromEnvironment();
    const int seconds = SecondsFromEnvironment();
    const int language = static_cast<int>(seed % 2); // both languages over the runs
    std::printf("monkey: seed %llu, %d s, %s\n", static_cast<unsigned long long>(seed), seconds,
                language == 0 ? "Hungarian" : "English");
    std::fflush(stdout);

    RunFolders folders; // before the application object: Qt reads HOME and XDG_* once
    qputenv("QT_QPA_PLATFORM",
            qgetenv("QT_QPA_PLATFORM").isEmpty() ? QByteArray("offscreen") : qgetenv("QT_QPA_PLATFORM"));
    QApplication application(argc, argv);
    QApplication::setQuitOnLastWindowClosed(false);
    PreviousHandler = qInstallMessageHandler(QuietHandler);

    ActionLog log(seed, seconds);
#ifdef VELORIN_MONKEY_SANITIZER_CALLBACK
    __sanitizer_set_death_callback(SanitizerDeath);
#endif
    std::signal(SIGABRT, Aborted);
    // The files a run may leave: numbered ones in the pictures and spectra folders of a program
    // that is not installed.
    const QString program = QDir::cleanPath(folders.Program);
    Invariants invariants(folders.Root.path(),
                          {program + QStringLiteral("/Pictures"), program + QStringLiteral("/Spectra")});
    Monkey monkey(seed, std::chrono::seconds(seconds), log, invariants);

    monkey.AnswerLanguageDialog(language);
    if (StartVelorin() != StartupResult::Running) {
        log.Fail(QStringLiteral("the language dialog was not confirmed"));
    }
    // The bench's and the analyzer's one-time set-ups run from their first activations.
    if (!QTest::qWaitFor(
            [] { return !Form1->FirstActivation && !Form2->AwaitsSetUp() && Form1->Panel1->isVisible(); },
            10000))
        log.Fail(QStringLiteral("the set-up did not run after the start-up"));
    ProgramDir = (program + u'/').toStdString();
    SeedRandom(seed); // the engine's own generator, seeded apart from the monkey's
    Form1->EndApplication = [&monkey] { monkey.ProgramEnds(); };

    const auto began = std::chrono::steady_clock::now();
    monkey.Start();
    QApplication::exec();
    log.StopWatchdog();
    const double elapsed = std::chrono::duration<double>(std::chrono::steady_clock::now() - began).count();
    if (!monkey.EndedByExit())
        log.Fail(QStringLiteral("the event loop ended without the bench's Exit"));

    const QStringList made = invariants.NewFiles();
    ShutdownVelorin();
    std::printf("monkey: seed %llu: %lld actions in %.1f s (%.1f per second), %lld files saved, %d opened, "
                "%d compared, no fault found\n",
                static_cast<unsigned long long>(seed), static_cast<long long>(log.Count()), elapsed,
                static_cast<double>(log.Count()) / elapsed, static_cast<long long>(made.size()),
                monkey.Opened(), monkey.Compared());
    return 0;
}
