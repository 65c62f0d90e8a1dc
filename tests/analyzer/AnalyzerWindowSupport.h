#pragma once
// What the analyzer window tests share: the process prepared as the program's start-up does
// (engine, no user settings, English texts, a seeded generator) and a window taken through its
// first activation and its one-time set-up.
#include <QLineEdit>
#include <QTest>

#include "analyzer/Detektor.h"
#include "analyzer/SpectrumImport.h"
#include "analyzer/StatisticsTab.h"
#include "engine/EngineLifecycle.h"
#include "engine/Random.h"
#include "engine/Sources.h"
#include "localization/Language.h"
#include "platform/NoUserSettings.h"

inline void PrepareAnalyzerProcess() {
    EngineStartup();
    KeepNoUserSettings(); // the file dialogs keep no history in the user's settings
    SeedRandom(20260101); // the start-up seeds from the clock; tests never depend on it
    SelectLanguage(1);    // English
}

// Shows the window and waits for the set-up that its first activation starts 20 ms later.
[[nodiscard]] inline bool ShowAndSetUp(TForm2& form) {
    form.show();
    form.activateWindow();
    if (!QTest::qWaitForWindowActive(&form))
        return false;
    return QTest::qWaitFor([&form] { return !form.AwaitsSetUp(); });
}

// Puts one source in front of the shield, as the bench does, or none.
inline void PlaceSource(int source) {
    for (auto& record : Sources)
        record.Enabled = false;
    if (source >= 0)
        Sources[static_cast<size_t>(source)].Enabled = true;
    RecomputeTotalActivity();
}

// A spectrum the file tests know by heart, with the mixture in front of the shield: 40 counts in
// channel 100 and 3 in 4095, 5 passes of live time (0.1 s) in 120 ms of real time from
// 16 Dec 2026 10:30:00.
inline void GiveKnownSpectrum(TForm2& form) {
    using Clock = std::chrono::steady_clock;
    PlaceSource(UnknownSource);
    form.Model().Spectrum.fill(0);
    form.Model().Spectrum[100] = 40;
    form.Model().Spectrum[4095] = 3;
    const Clock::time_point t0 = Clock::now();
    form.Model().Times.Clear(t0, QDateTime());
    form.Model().Times.BeginRun(t0, QDateTime(QDate(2026, 12, 16), QTime(10, 30, 0)));
    for (int pass = 0; pass < 5; ++pass)
        form.Model().Times.CountPass();
    form.Model().Times.EndRun(t0 + std::chrono::milliseconds(120));
}

// Acquisition passes until the last 40 of them ran without a change of the automatic full scale
// (which redraws all), at most 2000: then the picture is the live drawing's. The steady passes at
// the end, 40 unless the limit came first.
inline int RunPassesUntilTheFullScaleSettles(TForm2& form) {
    AcquisitionRunning = true;
    int passes = 0;
    int steadyPasses = 0;
    while (steadyPasses < 40 && passes < 2000) {
        const int32_t before = form.Model().FullScale;
        form.RunPass();
        ++passes;
        steadyPasses = form.Model().FullScale == before ? steadyPasses + 1 : 0;
    }
    AcquisitionRunning = false;
    return steadyPasses;
}

// Types the region's bounds into its two boxes and presses Accept.
inline void AcceptRegion(TForm2& form, int low, int high) {
    form.Edit10->setText(QString::number(low));
    form.Edit11->setText(QString::number(high));
    form.Button2Click();
}
