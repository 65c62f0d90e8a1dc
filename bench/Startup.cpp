#include "bench/Startup.h"

#include <QApplication>
#include <QRadioButton>

#include "analyzer/BenchLink.h"
#include "analyzer/Detektor.h"
#include "bench/DetPar.h"
#include "bench/Main.h"
#include "engine/EngineLifecycle.h"
#include "localization/LanguageDlg.h"
#include "platform/DesignLook.h"
#include "platform/NoUserSettings.h"
#include "platform/WindowPlacement.h"
#include "reference/About.h"
#include "reference/Generg.h"
#include "reference/Sugo.h"

namespace {

void Notify(const StartupObserver& observe, const QString& step) {
    if (observe)
        observe(step);
}

} // namespace

void InstallBenchLink() {
    BenchLink& link = TheBenchLink();
    link.SyncBenchDetector = [] {
        if (Form1)
            Form1->ScrollBar2Change();
    };
    link.SelectScintillator = [] {
        if (DetParam)
            DetParam->RadioButton1->setChecked(true);
    };
}

namespace {

template <typename T> void Destroy(T*& window) {
    delete window;
    window = nullptr;
}

} // namespace

QString SpectrumFileArgument(const QStringList& arguments) {
    // Qt has taken its own options (-platform, -style, ...) out already.
    return arguments.size() > 1 ? arguments.at(1) : QString();
}

StartupResult StartVelorin(const StartupObserver& observe, const QString& spectrumFile) {
    // The engine's tables, sources, random generator and drawing scale, before any window.
    EngineStartup();
    Notify(observe, QStringLiteral("EngineStartup"));

    // Nothing of this run outlives it, not even the file dialog's history.
    KeepNoUserSettings();
    QCoreApplication::setApplicationName(ApplicationTitle);
    QGuiApplication::setDesktopFileName(QStringLiteral(VELORIN_APP_ID));
    InstallFontSubstitutes();
    QApplication::setWindowIcon(ApplicationIcon());
    // However small or scaled the screen, no window opens partly off it.
    KeepWindowsWithinScreens();
    Notify(observe, QStringLiteral("ApplicationTitle"));

    // The first window created is the main window.
    Form1 = new TForm1;
    Notify(observe, QStringLiteral("Form1"));

    LanguageDlg = new TLanguageDlg;
    Notify(observe, QStringLiteral("LanguageDlg"));
    if (LanguageDlg->exec() != QDialog::Accepted)
        return StartupResult::LanguageDeclined;

    GamEnergy = new TGamEnergy;
    Notify(observe, QStringLiteral("GamEnergy"));
    Form3 = new TForm3;
    Notify(observe, QStringLiteral("Form3"));
    AboutBox = new TAboutBox;
    Notify(observe, QStringLiteral("AboutBox"));
    // Created visible; its first activation sets the analyzer's defaults.
    Form2 = new TForm2;
    Form2->show();
    Form2->activateWindow();
    Notify(observe, QStringLiteral("Form2"));
    DetParam = new TDetParam;
    Notify(observe, QStringLiteral("DetParam"));

    InstallBenchLink();
    Notify(observe, QStringLiteral("BenchLink"));

    // Opened at the end of the bench's set-up, after the analyzer's own: its set-up clears the
    // spectrum.
    Form1->SpectrumFileToOpen = spectrumFile;

    // Showing the main window activates it; its first activation starts the bench set-up.
    Form1->show();
    Form1->raise();
    Form1->activateWindow();
    Notify(observe, QStringLiteral("ShowForm1"));
    return StartupResult::Running;
}

void ShutdownVelorin() {
    TheBenchLink() = BenchLink{};
    Destroy(DetParam);
    Destroy(Form2);
    Destroy(AboutBox);
    Destroy(Form3);
    Destroy(GamEnergy);
    Destroy(LanguageDlg);
    Destroy(Form1);
    EngineShutdown();
}
