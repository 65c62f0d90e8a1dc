// "Save spectrum…" in the analyzer window, driven through Qt's own file dialog offscreen: the
// proposed name and folder, the texts in both languages, the extension choosing the format, the
// dialog's replace question, saving during an acquisition, real failing file systems (a
// read-only and a full tmpfs mounted over the Spectra folder; those cases skip without the
// privilege to mount), and the files of the default physics model against golden files.
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QScopeGuard>
#include <QTemporaryDir>
#include <QTest>
#include <QTimeZone>
#include <QTimer>

#ifndef _WIN32
#include <sys/mount.h> // the tmpfs cases: Linux only
#include <sys/statvfs.h>
#endif

#include <cerrno>
#include <cstring>
#include <functional>
#include <memory>
#include <numeric>

#include "analyzer/PictureExport.h"
#include "analyzer/SpectrumExport.h"
#include "spectrumfile/SpectrumFormat.h"
#include "tests/analyzer/AnalyzerWindowSupport.h"
#include "tests/support/ModalDialogGuard.h"
#include "tests/support/N42Schema.h"
#include "tests/support/ScriptedPrompt.h"

namespace {

using Clock = std::chrono::steady_clock;

[[maybe_unused]] QString SystemReason(int errorNumber) { // the tmpfs cases
    return QString::fromLocal8Bit(std::strerror(errorNumber));
}

QByteArray ReadAll(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

bool WriteFile(const QString& path, const QByteArray& text) {
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(text) == text.size();
}

QStringList FilesIn(const QString& folder) {
    return QDir(folder).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden, QDir::Name);
}

// Runs `act` once on the first modal widget of type Dialog to appear, from the event loop that
// shows it.
template <typename Dialog> void WhenModal(std::function<void(Dialog*)> act) {
    auto* poll = new QTimer;
    poll->setInterval(5);
    QObject::connect(poll, &QTimer::timeout, [poll, act] {
        if (auto* dialog = qobject_cast<Dialog*>(QApplication::activeModalWidget())) {
            poll->stop();
            poll->deleteLater();
            act(dialog);
        }
    });
    poll->start();
}

// The replace question of the file dialog, answered with `answer`; its text goes to `asked`.
void AnswerReplaceQuestion(QMessageBox::StandardButton answer, QString* asked) {
    WhenModal<QMessageBox>([answer, asked](QMessageBox* box) {
        *asked = box->text();
        box->button(answer)->click();
    });
}

// What the dialog's Save button does (QFileDialog keeps accept() protected).
void PressSave(QFileDialog* dialog) {
    static_cast<QDialog*>(dialog)->accept();
}

// Picks the file type `typeIndex` (0 N42, 1 SPE, 2 CSV) unless negative, types `name` into the
// dialog's name box as a user does, the box having the focus (as when Enter is pressed there),
// and presses Save. The focus is waited for: QFileDialog::selectFile leaves a focused name box
// alone, so a name put in by selectFile would depend on when the window became active. A failed
// check closes the dialog, so that the test ends instead of waiting in it.
void TypeAndSave(QFileDialog* dialog, const QString& name, int typeIndex = -1) {
    auto closeOnFailure = qScopeGuard([dialog] {
        if (QTest::currentTestFailed())
            dialog->reject();
    });
    if (typeIndex >= 0)
        dialog->selectNameFilter(dialog->nameFilters().value(typeIndex));
    auto* box = dialog->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
    QVERIFY(box);
    dialog->activateWindow();
    box->setFocus();
    QTRY_VERIFY(box->hasFocus());
    box->selectAll();
    box->insert(name);
    PressSave(dialog);
}

// The N42 file at path validates against the N42.42-2012 schema, where this run can check it;
// where it cannot, N42LeftOut (a member of the test) keeps why, for SKIP_IF_N42_LEFT_OUT.
#define VERIFY_VALID_N42(path)                                                                               \
    do {                                                                                                     \
        if (N42SchemaUnchecked().isEmpty()) {                                                                \
            const QString problems = N42SchemaProblems(ReadAll(path));                                       \
            QVERIFY2(problems.isEmpty(), qPrintable(problems));                                              \
        } else {                                                                                             \
            N42LeftOut = N42SchemaSkipReason();                                                              \
        }                                                                                                    \
    } while (false)

// At the end of a test: skipped, its other checks all passed, if an N42 file went unchecked.
#define SKIP_IF_N42_LEFT_OUT()                                                                               \
    do {                                                                                                     \
        if (!N42LeftOut.isEmpty())                                                                           \
            QSKIP(qPrintable("every check but the schema's passed: " + N42LeftOut));                         \
    } while (false)

int64_t CountsIn(const QByteArray& n42) {
    const qsizetype begin = n42.indexOf('>', n42.indexOf("<ChannelData")) + 1;
    const QList<QByteArray> counts = n42.mid(begin, n42.indexOf("</ChannelData>") - begin).split(' ');
    int64_t sum = 0;
    for (const QByteArray& count : counts)
        sum += count.toLongLong();
    return counts.size() == 4096 ? sum : -1;
}

} // namespace

class SpectrumSaveTest : public QObject {
    Q_OBJECT

    // A failing check while a modal window is open closes it, instead of hanging the program.
    ModalDialogGuard Guard;

private:
    std::unique_ptr<QTemporaryDir> ProgramFolder;
    bool Mounted = false;
    QString N42LeftOut; // why this test's N42 files went unchecked against the schema, if they did

    QString Spectra() const { return ProgramFolder->path() + QStringLiteral("/Spectra"); }

#ifndef _WIN32
    // A small tmpfs over the Spectra folder: empty once mounted, else why not, for the test to skip
    // with. (A skip inside this helper would end only the helper, and the test would go on to fill
    // the real disk.)
    QString MountSmallDisk(const char* options, unsigned long flags = 0) {
        if (!QDir().mkpath(Spectra()))
            return QStringLiteral("cannot make the Spectra folder");
        const QByteArray target = QFile::encodeName(Spectra());
        if (::mount("velorin-test", target.constData(), "tmpfs", 0, options) != 0)
            return "cannot mount a test file system here: " + SystemReason(errno);
        Mounted = true;
        if (flags != 0 &&
            ::mount("velorin-test", target.constData(), "tmpfs", MS_REMOUNT | flags, nullptr) != 0)
            return "cannot remount the test file system: " + SystemReason(errno);
        return {};
    }
#endif

    // A window set up with a known spectrum: 5 passes of live time, the mixture out.
    void PrepareWindow(TForm2& form) {
        QVERIFY(ShowAndSetUp(form));
        GiveKnownSpectrum(form);
        form.Model().Spectrum[4096] = 9; // not in the files
    }

private slots:
    void initTestCase() {
        PrepareAnalyzerProcess();
    }

    void init() {
        SelectLanguage(1);
        ProgramFolder = std::make_unique<QTemporaryDir>();
        QVERIFY(ProgramFolder->isValid());
        ProgramDir = (ProgramFolder->path() + "/").toStdString();
        AcquisitionRunning = false;
        N42LeftOut.clear();
    }

    void cleanup() {
#ifndef _WIN32
        if (Mounted)
            ::umount2(QFile::encodeName(Spectra()).constData(), MNT_DETACH);
#endif
        Mounted = false;
        ProgramFolder.reset();
        SelectLanguage(1);
    }

    void nextNumberCountsEveryFormatWhateverItsCase() {
        QVERIFY(QDir().mkpath(Spectra()));
        QCOMPARE(NextSpectrumNumber(Spectra()), 1);
        for (const char* name : {"3.N42", "7.csv", "12.txt", "x9.spe", "5.spe"})
            QVERIFY(WriteFile(Spectra() + "/" + name, "x"));
        QCOMPARE(NextSpectrumNumber(Spectra()), 8);
        // A number beyond 32 bits does not count, or every later proposal would stick at the last one.
        for (const char* name : {"9999999999.n42", "2147483648.spe", "123456789012345678901234567890.csv"})
            QVERIFY(WriteFile(Spectra() + "/" + name, "x"));
        QCOMPARE(NextSpectrumNumber(Spectra()), 8);
        QVERIFY(WriteFile(Spectra() + "/2147483646.CSV", "x"));
        QCOMPARE(NextSpectrumNumber(Spectra()), 2147483647);
    }

    void theDefaultModelsFilesAreTheGoldenBytes_data() {
        QTest::addColumn<int>("language");
        QTest::addColumn<QString>("golden");
        QTest::newRow("English N42") << 1 << "known-en.n42";
        QTest::newRow("English SPE") << 1 << "known-en.spe";
        QTest::newRow("Hungarian N42") << 0 << "known-hu.n42";
        QTest::newRow("Hungarian SPE") << 0 << "known-hu.spe";
    }

    // The known spectrum after a Start with a live-time preset, saved with the physics model the
    // program starts with: the same bytes as the files written before the realistic model existed
    // (golden files, read by eye once), so that the exercises' files stay as they were.
    void theDefaultModelsFilesAreTheGoldenBytes() {
        QFETCH(int, language);
        QFETCH(QString, golden);
        SelectLanguage(language);
        TForm2 form;
        PrepareWindow(form);
        // Its start and the stamp in UTC: the N42 bytes hold the offset, whatever the machine's zone.
        const Clock::time_point t0 = Clock::now();
        form.Model().Times.Clear(t0, QDateTime());
        form.Model().Times.BeginRun(t0, QDateTime(QDate(2026, 12, 16), QTime(10, 30, 0), QTimeZone::utc()));
        for (int pass = 0; pass < 5; ++pass)
            form.Model().Times.CountPass();
        form.Model().Times.EndRun(t0 + std::chrono::milliseconds(120));
        form.Model().SpectrumPreset = AcquisitionPreset{60, PresetClock::Live};
        const SpectrumRecord record = AnalyzerSpectrumRecord(form.Model(), t0, QDateTime());
        const SpectrumFileStamp stamp{QDateTime(QDate(2026, 12, 16), QTime(11, 5, 0), QTimeZone::utc()),
                                      QUuid(QStringLiteral("{0f8fad5b-d9cb-469f-a165-70867728950e}")),
                                      QStringLiteral("golden")};
        const SpectrumFormat format = golden.endsWith(".n42") ? SpectrumFormat::N42 : SpectrumFormat::Spe;
        const QByteArray written = WriteSpectrum(format, record, stamp);
        SelectLanguage(1);
        QCOMPARE(written, ReadAll(QStringLiteral(VELORIN_ANALYZER_GOLDEN_DIR "/") + golden));
    }

    void saveInTheChosenLanguage_data() {
        QTest::addColumn<int>("language");
        QTest::addColumn<QString>("title");
        QTest::addColumn<QStringList>("types");
        QTest::addColumn<QString>("confirmation");
        QTest::addColumn<QString>("sourceRemark");
        QTest::newRow("English") << 1 << "Save spectrum"
                                 << QStringList{"N42 spectrum (*.n42)", "IAEA SPE spectrum (*.spe)",
                                                "CSV table (*.csv)"}
                                 << "8.n42 has been saved"
                                 << "Source: Unknown";
        QTest::newRow("Hungarian") << 0 << "Spektrum mentése"
                                   << QStringList{"N42 spektrum (*.n42)", "IAEA SPE spektrum (*.spe)",
                                                  "CSV táblázat (*.csv)"}
                                   << "8.n42 kimentésre került"
                                   << "Forrás: Ismeretlen";
    }

    // The dialog opens in Spectra beside Pictures with the next free number, and the file holds
    // the window's spectrum, times and set-up.
    void saveInTheChosenLanguage() {
        QFETCH(int, language);
        QFETCH(QString, title);
        QFETCH(QStringList, types);
        QFETCH(QString, confirmation);
        QFETCH(QString, sourceRemark);
        SelectLanguage(language);
        TForm2 form;
        PrepareWindow(form);
        QVERIFY(QDir().mkpath(Spectra()));
        QVERIFY(WriteFile(Spectra() + "/7.csv", "kept"));
        ScriptedPrompt prompt;

        QString shownTitle, folder, proposed;
        QStringList shownTypes;
        WhenModal<QFileDialog>([&](QFileDialog* dialog) {
            shownTitle = dialog->windowTitle();
            shownTypes = dialog->nameFilters();
            folder = dialog->directory().absolutePath();
            proposed = dialog->selectedFiles().value(0);
            PressSave(dialog);
        });
        form.SaveSpectrumItem->trigger();

        QCOMPARE(shownTitle, title);
        QCOMPARE(shownTypes, types);
        QCOMPARE(folder, QDir(Spectra()).absolutePath());
        QCOMPARE(proposed, QDir(Spectra()).absoluteFilePath("8.n42"));
        QCOMPARE(FilesIn(Spectra()), (QStringList{"7.csv", "8.n42"}));
        QCOMPARE(ReadAll(Spectra() + "/7.csv"), QByteArray("kept"));

        const QString n42 = QString::fromUtf8(ReadAll(Spectra() + "/8.n42"));
        QVERIFY(n42.contains("<LiveTimeDuration>PT0.1S</LiveTimeDuration>"));
        QVERIFY(n42.contains("<RealTimeDuration>PT0.12S</RealTimeDuration>"));
        QVERIFY(n42.contains("<StartDateTime>2026-12-16T10:30:00"));
        QVERIFY(n42.contains("<RadDetectorKindCode>NaI</RadDetectorKindCode>"));
        QVERIFY2(n42.contains("<Remark>" + sourceRemark + "</Remark>"), qPrintable(n42.left(1500)));
        QCOMPARE(CountsIn(n42.toUtf8()), int64_t{43}); // channel 4096 is not in the file
        VERIFY_VALID_N42(Spectra() + "/8.n42");

        QCOMPARE(prompt.Asked().size(), size_t{1});
        QCOMPARE(prompt.Asked()[0].Title, LangStr(TextId::InformationTitle));
        QCOMPARE(prompt.Asked()[0].Text, confirmation);
        QCOMPARE(prompt.Asked()[0].Icon, PromptIcon::Information);
        SKIP_IF_N42_LEFT_OUT();
    }

    void theExtensionPicksTheFormat_data() {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<int>("type");
        QTest::addColumn<QString>("written");
        QTest::addColumn<QByteArray>("beginning");
        QTest::newRow("no extension: the chosen type's")
            << "run" << 2 << "run.csv" << QByteArray("channel,counts\n0,0\n");
        QTest::newRow("a point in the name is no extension")
            << "cs_1.5cm" << 1 << "cs_1.5cm.spe" << QByteArray("$SPEC_ID:\r\nUnknown\r\n");
        QTest::newRow("the extension wins over the type")
            << "run.spe" << 0 << "run.spe" << QByteArray("$SPEC_ID:");
        QTest::newRow("capitals") << "RUN.N42" << 2 << "RUN.N42" << QByteArray("<?xml");
    }

    void theExtensionPicksTheFormat() {
        QFETCH(QString, typed);
        QFETCH(int, type);
        QFETCH(QString, written);
        QFETCH(QByteArray, beginning);
        TForm2 form;
        PrepareWindow(form);
        ScriptedPrompt prompt;
        WhenModal<QFileDialog>([&](QFileDialog* dialog) { TypeAndSave(dialog, typed, type); });
        form.SaveSpectrumItem->trigger();
        QCOMPARE(FilesIn(Spectra()), QStringList{written});
        const QByteArray text = ReadAll(Spectra() + "/" + written);
        QVERIFY2(text.startsWith(beginning), text.left(60).constData());
        if (written.endsWith(QStringLiteral(".n42"), Qt::CaseInsensitive))
            VERIFY_VALID_N42(Spectra() + "/" + written);
        QCOMPARE(prompt.Asked().size(), size_t{1});
        QCOMPARE(prompt.Asked()[0].Text, written + " has been saved");
        SKIP_IF_N42_LEFT_OUT();
    }

    void replacingAsksFirst_data() {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<bool>("replace");
        QTest::newRow("No keeps the file and the dialog") << "1.n42" << false;
        QTest::newRow("Yes replaces the file") << "1.n42" << true;
        // The extension the name gets is there when the dialog checks for the file.
        QTest::newRow("a name without extension, No") << "1" << false;
    }

    void replacingAsksFirst() {
        QFETCH(QString, typed);
        QFETCH(bool, replace);
        TForm2 form;
        PrepareWindow(form);
        QVERIFY(QDir().mkpath(Spectra()));
        QVERIFY(WriteFile(Spectra() + "/1.n42", "old"));
        ScriptedPrompt prompt;
        QString question;
        bool openAfterAnswer = false;
        WhenModal<QFileDialog>([&](QFileDialog* dialog) {
            AnswerReplaceQuestion(replace ? QMessageBox::Yes : QMessageBox::No, &question);
            TypeAndSave(dialog, typed);
            openAfterAnswer = dialog->isVisible();
            if (openAfterAnswer)
                dialog->reject(); // the user gives up
        });
        form.SaveSpectrumItem->trigger();

        QVERIFY2(question.contains("1.n42"), qPrintable(question));
        QCOMPARE(openAfterAnswer, !replace);
        QCOMPARE(FilesIn(Spectra()), QStringList{"1.n42"});
        if (replace) {
            QVERIFY(ReadAll(Spectra() + "/1.n42").startsWith("<?xml"));
            VERIFY_VALID_N42(Spectra() + "/1.n42");
            QCOMPARE(prompt.Asked().size(), size_t{1});
            QCOMPARE(prompt.Asked()[0].Text, QStringLiteral("1.n42 has been saved"));
        } else {
            QCOMPARE(ReadAll(Spectra() + "/1.n42"), QByteArray("old"));
            QCOMPARE(prompt.Asked().size(), size_t{0}); // cancelled: no message
        }
        SKIP_IF_N42_LEFT_OUT();
    }

    // The dialog holds the acquisition loop; the file holds the spectrum and the live time of the
    // moment the item was chosen.
    void savingDuringAnAcquisition() {
        TForm2 form;
        QVERIFY(ShowAndSetUp(form));
        PlaceSource(Cs137Source);
        ScriptedPrompt prompt;
        int64_t passesAtSave = -1, passesAfterDialog = -1, countsAtSave = -1;
        bool asked = false;
        auto sum = [&form] {
            return std::accumulate(form.Model().Spectrum.begin(), form.Model().Spectrum.begin() + 4096,
                                   int64_t{0});
        };
        QTimer turn;
        turn.setInterval(0);
        connect(&turn, &QTimer::timeout, [&] {
            if (!AcquisitionRunning)
                return;
            if (!asked && form.Model().Times.PassCount() >= 3) {
                asked = true;
                passesAtSave = form.Model().Times.PassCount();
                countsAtSave = sum();
                WhenModal<QFileDialog>([&](QFileDialog* dialog) {
                    QTest::qWait(100); // five passes' time: none may run while the dialog is open
                    passesAfterDialog = form.Model().Times.PassCount();
                    PressSave(dialog);
                });
                form.SaveSpectrumItem->trigger();
            } else if (asked) {
                form.Button1Click(); // Stop
            }
        });
        turn.start();
        QTimer limit; // ends a loop that would otherwise never stop
        limit.setSingleShot(true);
        connect(&limit, &QTimer::timeout, [] { AcquisitionRunning = false; });
        limit.start(20000);
        form.Button1Click();
        QVERIFY(limit.isActive());

        QVERIFY(asked);
        QCOMPARE(passesAfterDialog, passesAtSave);
        QVERIFY(countsAtSave > 0);
        const QByteArray n42 = ReadAll(Spectra() + "/1.n42");
        QCOMPARE(CountsIn(n42), countsAtSave);
        VERIFY_VALID_N42(Spectra() + "/1.n42");
        const QString live = "<LiveTimeDuration>PT" + QString::number(passesAtSave * 0.02) + "S<";
        QVERIFY2(n42.contains(live.toUtf8()), qPrintable(live));
        QCOMPARE(prompt.Asked().size(), size_t{1});
        QCOMPARE(prompt.Asked()[0].Icon, PromptIcon::Information);
        SKIP_IF_N42_LEFT_OUT();
    }

    void readOnlyFolderShowsTheSystemsReason() {
#ifdef _WIN32
        QSKIP("Windows cannot mount a small read-only or full tmpfs over a folder");
#else
        if (const QString whyNot = MountSmallDisk("size=1m", MS_RDONLY); !whyNot.isEmpty())
            QSKIP(qPrintable(whyNot));
        TForm2 form;
        PrepareWindow(form);
        ScriptedPrompt prompt;
        WhenModal<QFileDialog>([](QFileDialog* dialog) { PressSave(dialog); });
        form.SaveSpectrumItem->trigger();

        QCOMPARE(prompt.Asked().size(), size_t{1});
        const ScriptedPrompt::Question& error = prompt.Asked()[0];
        QCOMPARE(error.Title, LangStr(TextId::ErrorTitle));
        QCOMPARE(error.Icon, PromptIcon::Error);
        QVERIFY2(error.Text.contains("1.n42") && error.Text.contains(SystemReason(EROFS)),
                 qPrintable(error.Text));
        QCOMPARE(FilesIn(Spectra()), QStringList{});
#endif
    }

    // No room, or less than the file needs: an error with the system's reason (never "Unknown
    // error"), the file being replaced exactly as it was, and no partial file under any name.
    void fullFileSystemLeavesNothingPartial_data() {
        QTest::addColumn<qint64>("freeBytes");
        QTest::newRow("no room") << qint64{0};
        QTest::newRow("4 KB free") << qint64{4096};
    }

    void fullFileSystemLeavesNothingPartial() {
#ifdef _WIN32
        QSKIP("Windows cannot mount a small read-only or full tmpfs over a folder");
#else
        QFETCH(qint64, freeBytes);
        if (const QString whyNot = MountSmallDisk("size=64k"); !whyNot.isEmpty())
            QSKIP(qPrintable(whyNot));
        QVERIFY(WriteFile(Spectra() + "/1.n42", "old"));
        {
            QFile filler(Spectra() + "/filler");
            QVERIFY(filler.open(QIODevice::WriteOnly));
            const QByteArray block(512, 'x');
            auto freeNow = [this] {
                struct statvfs disk {};
                return ::statvfs(QFile::encodeName(Spectra()).constData(), &disk) == 0
                           ? qint64(disk.f_bavail) * qint64(disk.f_frsize)
                           : qint64{-1};
            };
            while (freeNow() > freeBytes && filler.write(block) == block.size() && filler.flush()) {
            }
            QCOMPARE(freeNow(), freeBytes);
        }
        TForm2 form;
        PrepareWindow(form);
        ScriptedPrompt prompt;
        QString question;
        WhenModal<QFileDialog>([&](QFileDialog* dialog) {
            AnswerReplaceQuestion(QMessageBox::Yes, &question);
            TypeAndSave(dialog, "1.n42");
        });
        form.SaveSpectrumItem->trigger();

        QVERIFY(!question.isEmpty());
        QCOMPARE(prompt.Asked().size(), size_t{1});
        QCOMPARE(prompt.Asked()[0].Icon, PromptIcon::Error);
        QVERIFY2(prompt.Asked()[0].Text.contains(SystemReason(ENOSPC)), qPrintable(prompt.Asked()[0].Text));
        QCOMPARE(ReadAll(Spectra() + "/1.n42"), QByteArray("old"));
        QCOMPARE(FilesIn(Spectra()), (QStringList{"1.n42", "filler"}));

        // Room again: the same save works.
        QVERIFY(QFile::remove(Spectra() + "/filler"));
        prompt.ClearAsked();
        WhenModal<QFileDialog>([&](QFileDialog* dialog) {
            AnswerReplaceQuestion(QMessageBox::Yes, &question);
            TypeAndSave(dialog, "1.n42");
        });
        form.SaveSpectrumItem->trigger();
        QVERIFY(ReadAll(Spectra() + "/1.n42").startsWith("<?xml"));
        VERIFY_VALID_N42(Spectra() + "/1.n42");
        QCOMPARE(prompt.Asked().size(), size_t{1});
        QCOMPARE(prompt.Asked()[0].Icon, PromptIcon::Information);
        SKIP_IF_N42_LEFT_OUT();
#endif
    }
};

QTEST_MAIN(SpectrumSaveTest)
#include "SpectrumSaveTest.moc"
