// Saving a picture of a window: file format and look, numbering that never replaces a picture,
// failures with the system's reason, and the messages in both languages.
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QScopeGuard>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QtTest>

#include <cerrno>
#include <csetjmp>
#include <cstdio>
#include <cstring>
#include <iterator>
#include <memory>
#include <vector>

#include <jpeglib.h>

#include "analyzer/Detektor.h"
#include "analyzer/ImageBox.h"
#include "analyzer/PictureExport.h"
#include "engine/EngineLifecycle.h"
#include "engine/Random.h"
#include "localization/Language.h"
#include "platform/DesignLook.h"
#include "platform/JpegWriter.h"
#include "platform/SaveFolders.h"
#include "tests/picture/FreshProgramFolder.h"
#include "tests/support/ScriptedPrompt.h"

namespace {

// A window of the analyzer's client size with large areas of known colours.
struct ColouredWindow {
    QWidget Window;
    struct Area {
        QRect Rect;
        QColor Colour;
    };
    std::vector<Area> Areas{{{0, 0, 656, 405}, QColor(0, 128, 128)}, // the window itself
                            {{20, 20, 300, 200}, QColor(0, 0, 0)},   // a plot-like black area
                            {{340, 20, 296, 120}, QColor(255, 255, 128)},
                            {{340, 160, 296, 120}, QColor(200, 30, 30)},
                            {{20, 300, 616, 80}, QColor(192, 220, 192)}};
    ColouredWindow() {
        Window.setFixedSize(656, 405);
        SetBackground(&Window, Areas[0].Colour);
        for (size_t i = 1; i < Areas.size(); ++i) {
            auto* child = new QWidget(&Window);
            child->setGeometry(Areas[i].Rect);
            SetBackground(child, Areas[i].Colour);
        }
    }
};

// The frame header of a JPEG file, read from its markers.
struct JpegFrame {
    bool Jfif = false;
    bool Baseline = false;    // SOF0
    bool Progressive = false; // SOF2
    int Width = 0;
    int Height = 0;
    int Components = 0;
    int BitsPerSample = 0;
};

JpegFrame ReadJpegFrame(const QByteArray& data) {
    JpegFrame frame;
    const auto byte = [&](qsizetype i) { return i < data.size() ? static_cast<unsigned char>(data[i]) : 0u; };
    if (byte(0) != 0xFF || byte(1) != 0xD8)
        return frame;
    qsizetype i = 2;
    while (i + 4 <= data.size() && byte(i) == 0xFF) {
        const unsigned marker = byte(i + 1);
        const qsizetype length = (byte(i + 2) << 8) | byte(i + 3);
        if (marker == 0xE0 && data.mid(i + 4, 5) == QByteArray("JFIF\0", 5))
            frame.Jfif = true;
        if (marker == 0xC0 || marker == 0xC2) {
            frame.Baseline = marker == 0xC0;
            frame.Progressive = marker == 0xC2;
            frame.BitsPerSample = static_cast<int>(byte(i + 4));
            frame.Height = static_cast<int>((byte(i + 5) << 8) | byte(i + 6));
            frame.Width = static_cast<int>((byte(i + 7) << 8) | byte(i + 8));
            frame.Components = static_cast<int>(byte(i + 9));
        }
        if (marker == 0xDA) // start of scan: the header is over
            break;
        i += 2 + length;
    }
    return frame;
}

QString SystemReason(int errorNumber) {
    return QString::fromLocal8Bit(std::strerror(errorNumber));
}

// The quantisation tables of a JPEG, in the file's order (0: luminance, 1: chrominance), each
// 64 values in libjpeg's natural order.
using QuantTables = std::vector<std::vector<unsigned>>;

struct JpegErrors {
    jpeg_error_mgr Public;
    std::jmp_buf Return;
};

void OnJpegError(j_common_ptr info) {
    std::longjmp(reinterpret_cast<JpegErrors*>(info->err)->Return, 1);
}

QuantTables TablesOf(JQUANT_TBL* const* tables) {
    QuantTables result;
    for (int t = 0; t < NUM_QUANT_TBLS; ++t) {
        if (!tables[t])
            continue;
        result.emplace_back(std::begin(tables[t]->quantval), std::end(tables[t]->quantval));
    }
    return result;
}

// The tables as libjpeg itself makes them for a colour picture at the given quality.
QuantTables LibjpegTables(int quality) {
    jpeg_compress_struct info;
    jpeg_error_mgr errors;
    info.err = jpeg_std_error(&errors);
    jpeg_create_compress(&info);
    info.in_color_space = JCS_RGB;
    info.input_components = 3;
    jpeg_set_defaults(&info);
    jpeg_set_quality(&info, quality, TRUE);
    const QuantTables tables = TablesOf(info.quant_tbl_ptrs);
    jpeg_destroy_compress(&info);
    return tables;
}

// The tables the file carries, read by libjpeg's own header reader.
QuantTables FileTables(const QByteArray& data) {
    jpeg_decompress_struct info;
    JpegErrors errors;
    info.err = jpeg_std_error(&errors.Public);
    errors.Public.error_exit = OnJpegError;
    if (setjmp(errors.Return) != 0) {
        jpeg_destroy_decompress(&info);
        return {};
    }
    jpeg_create_decompress(&info);
    jpeg_mem_src(&info, reinterpret_cast<const unsigned char*>(data.constData()), (unsigned long)data.size());
    jpeg_read_header(&info, TRUE);
    const QuantTables tables = TablesOf(info.quant_tbl_ptrs);
    jpeg_destroy_decompress(&info);
    return tables;
}

} // namespace

class PictureExportTest : public QObject {
    Q_OBJECT

private:
    std::unique_ptr<FreshProgramFolder> Run;

    QString Pictures() const { return Run->Pictures(); }
    static void Touch(const QString& path, const QByteArray& content) {
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(content);
    }

private slots:
    void init() {
        Run = std::make_unique<FreshProgramFolder>();
        QVERIFY(Run->IsValid());
    }
    void cleanup() {
        Run.reset();
        InjectJpegWriteFailure(0);
        SetJpegBeforeMoveHook({});
    }

    void savedPictureIsBaselineColourJpegOfTheWindow() {
        ColouredWindow w;
        w.Window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w.Window));
        SaveWindowPicture(&w.Window);

        QFile file(Pictures() + "/1.jpg");
        QVERIFY(file.open(QIODevice::ReadOnly));
        const QByteArray data = file.readAll();
        const JpegFrame frame = ReadJpegFrame(data);
        QVERIFY(frame.Jfif);
        QVERIFY(frame.Baseline);
        QVERIFY(!frame.Progressive);
        QCOMPARE(frame.Components, 3); // 24-bit colour, not greyscale
        QCOMPARE(frame.BitsPerSample, 8);
        QCOMPARE(QSize(frame.Width, frame.Height), QSize(656, 405));

        const QImage decoded = QImage::fromData(data, "JPG");
        QCOMPARE(decoded.size(), QSize(656, 405));
        for (const ColouredWindow::Area& area : w.Areas) {
            // A point well inside the area, away from the edges where JPEG blocks mix colours.
            const QPoint p = area.Rect.topLeft() + QPoint(12, 12);
            const QColor got = decoded.pixelColor(p);
            const int tolerance = 12;
            QVERIFY2(qAbs(got.red() - area.Colour.red()) <= tolerance &&
                         qAbs(got.green() - area.Colour.green()) <= tolerance &&
                         qAbs(got.blue() - area.Colour.blue()) <= tolerance,
                     qPrintable(QString("at %1,%2: %3 for %4")
                                    .arg(p.x())
                                    .arg(p.y())
                                    .arg(got.name(), area.Colour.name())));
        }
        // No temporary file is left beside the picture.
        QCOMPARE(QDir(Pictures()).entryList(QDir::Files | QDir::Hidden), QStringList{"1.jpg"});

        // Quality 90: the file carries the very tables libjpeg scales for it, and no others.
        const QuantTables saved = FileTables(data);
        QCOMPARE(saved.size(), size_t(2)); // luminance and chrominance
        QVERIFY(saved == LibjpegTables(90));
        QVERIFY(saved != LibjpegTables(89));
        QVERIFY(saved != LibjpegTables(91));
    }

    void twoSavesGiveOneAndTwo() {
        ColouredWindow w;
        SaveWindowPicture(&w.Window);
        SaveWindowPicture(&w.Window); // the folder exists now: no error
        QVERIFY(QFile::exists(Pictures() + "/1.jpg"));
        QVERIFY(QFile::exists(Pictures() + "/2.jpg"));
        QCOMPARE(PictureCounter, 2);
        QCOMPARE(Run->Prompts.Asked().size(), size_t(2));
        QCOMPARE(Run->Prompts.Asked()[0].Text, QStringLiteral("1.jpg has been saved"));
        QCOMPARE(Run->Prompts.Asked()[1].Text, QStringLiteral("2.jpg has been saved"));
        QCOMPARE(Run->Prompts.Asked()[1].Title, QStringLiteral("*** INFORMATION ***"));
        QCOMPARE(Run->Prompts.Asked()[1].Buttons, PromptButtons::Ok);
        QCOMPARE(Run->Prompts.Asked()[1].Icon, PromptIcon::Information);
    }

    void earlierPicturesAreNeverReplaced() {
        // Pictures of an earlier run: this run starts with the counter at 0 again.
        QVERIFY(QDir().mkpath(Pictures()));
        Touch(Pictures() + "/1.jpg", "first run, picture 1");
        Touch(Pictures() + "/2.jpg", "first run, picture 2");
        ColouredWindow w;
        SaveWindowPicture(&w.Window);
        QVERIFY(QFile::exists(Pictures() + "/3.jpg"));
        QCOMPARE(Run->Prompts.Asked().back().Text, QStringLiteral("3.jpg has been saved"));
        QFile first(Pictures() + "/1.jpg");
        QVERIFY(first.open(QIODevice::ReadOnly));
        QCOMPARE(first.readAll(), QByteArray("first run, picture 1"));
    }

    void nextNumber_data() {
        QTest::addColumn<QStringList>("files");
        QTest::addColumn<QStringList>("folders");
        QTest::addColumn<int>("counter");
        QTest::addColumn<int>("expected");
        QTest::newRow("no folder yet") << QStringList{} << QStringList{} << 0 << 1;
        QTest::newRow("counter ahead of the folder") << QStringList{"1.jpg"} << QStringList{} << 5 << 6;
        QTest::newRow("highest number, not count")
            << QStringList{"1.jpg", "7.jpg", "3.jpg"} << QStringList{} << 0 << 8;
        QTest::newRow("other names do not count")
            << QStringList{"notes.txt", "8.jpeg", "x9.jpg", "9.jpg.bak", "-4.jpg", "2.5.jpg"} << QStringList{}
            << 0 << 1;
        QTest::newRow("upper-case extension counts") << QStringList{"10.JPG"} << QStringList{} << 0 << 11;
        QTest::newRow("a folder named like a picture") << QStringList{} << QStringList{"4.jpg"} << 0 << 5;
        QTest::newRow("a number beyond 32 bits does not count")
            << QStringList{"9999999999.jpg", "5.jpg"} << QStringList{} << 0 << 6;
        QTest::newRow("one past the 32-bit range does not count")
            << QStringList{"2147483648.jpg"} << QStringList{} << 0 << 1;
        QTest::newRow("too many digits for any integer")
            << QStringList{"123456789012345678901234567890.jpg"} << QStringList{} << 0 << 1;
        QTest::newRow("the last 32-bit number counts")
            << QStringList{"2147483646.jpg"} << QStringList{} << 0 << 2147483647;
        QTest::newRow("leading zeros") << QStringList{"0012.jpg", "0.jpg"} << QStringList{} << 0 << 13;
    }

    void nextNumber() {
        QFETCH(QStringList, files);
        QFETCH(QStringList, folders);
        QFETCH(int, counter);
        QFETCH(int, expected);
        if (!files.isEmpty() || !folders.isEmpty())
            QVERIFY(QDir().mkpath(Pictures()));
        for (const QString& name : files)
            Touch(Pictures() + "/" + name, "x");
        for (const QString& name : folders)
            QVERIFY(QDir().mkpath(Pictures() + "/" + name));
        PictureCounter = counter;
        QCOMPARE(NextPictureNumber(Pictures()), expected);
    }

    void aNumberBeyond32BitsDoesNotStopSaving() {
        QVERIFY(QDir().mkpath(Pictures()));
        Touch(Pictures() + "/9999999999.jpg", "a stray name");
        ColouredWindow w;
        SaveWindowPicture(&w.Window);
        SaveWindowPicture(&w.Window);
        QCOMPARE(Run->Prompts.Asked().size(), size_t(2));
        QCOMPARE(Run->Prompts.Asked()[0].Text, QStringLiteral("1.jpg has been saved"));
        QCOMPARE(Run->Prompts.Asked()[1].Text, QStringLiteral("2.jpg has been saved"));
        QVERIFY(QFile::exists(Pictures() + "/2.jpg"));
    }

    // Another program saves into the same folder between this one's choice of the number and
    // the move of its finished file: both pictures are kept, this one under the next number.
    void aPictureSavedMeanwhileIsKept_data() {
        QTest::addColumn<int>("taken"); // how many numbers from the chosen one on the other program takes
        QTest::newRow("the chosen number") << 1;
        QTest::newRow("the chosen number and the next two") << 3;
    }

    void aPictureSavedMeanwhileIsKept() {
        QFETCH(int, taken);
        QVERIFY(QDir().mkpath(Pictures()));
        Touch(Pictures() + "/1.jpg", "an earlier picture");
        QStringList moves;
        SetJpegBeforeMoveHook([&](const QString& name) {
            if (moves.isEmpty())
                for (int n = 2; n < 2 + taken; ++n)
                    Touch(Pictures() + QStringLiteral("/%1.jpg").arg(n), "the other program's picture");
            moves << QFileInfo(name).fileName();
        });
        ColouredWindow w;
        SaveWindowPicture(&w.Window);
        SetJpegBeforeMoveHook({});

        const QString mine = QStringLiteral("%1.jpg").arg(2 + taken);
        QCOMPARE(moves.first(), QStringLiteral("2.jpg"));
        QCOMPARE(moves.last(), mine);
        for (int n = 2; n < 2 + taken; ++n) {
            QFile other(Pictures() + QStringLiteral("/%1.jpg").arg(n));
            QVERIFY(other.open(QIODevice::ReadOnly));
            QCOMPARE(other.readAll(), QByteArray("the other program's picture"));
        }
        QCOMPARE(QImage(Pictures() + "/" + mine).size(), QSize(656, 405));
        QCOMPARE(Run->Prompts.Asked().size(), size_t(1));
        QCOMPARE(Run->Prompts.Asked()[0].Text, mine + QStringLiteral(" has been saved"));
        QCOMPARE(PictureCounter, 2 + taken);
        // No temporary file is left behind.
        QCOMPARE(QDir(Pictures()).entryList(QDir::Files | QDir::Hidden).size(), 2 + taken);
    }

    void theLastNumberTakenRefusesWithoutReplacing() {
        QVERIFY(QDir().mkpath(Pictures()));
        Touch(Pictures() + "/2147483647.jpg", "the last number");
        ColouredWindow w;
        SaveWindowPicture(&w.Window);
        QCOMPARE(Run->Prompts.Asked().size(), size_t(1));
        QCOMPARE(Run->Prompts.Asked()[0].Icon, PromptIcon::Error);
        QVERIFY2(Run->Prompts.Asked()[0].Text.contains(SystemReason(EEXIST)),
                 qPrintable(Run->Prompts.Asked()[0].Text));
        QFile last(Pictures() + "/2147483647.jpg");
        QVERIFY(last.open(QIODevice::ReadOnly));
        QCOMPARE(last.readAll(), QByteArray("the last number"));
        QCOMPARE(QDir(Pictures()).entryList(QDir::Files | QDir::Hidden), QStringList{"2147483647.jpg"});
    }

    // Faults that stop even a process with every permission (the tests may run as root).
    void failureShowsTheReasonAndUsesTheNumber_data() {
        QTest::addColumn<QString>("fault");
        QTest::addColumn<int>("errorNumber");
        QTest::newRow("Pictures is a file") << "file" << ENOTDIR;
        QTest::newRow("disk full") << "full" << ENOSPC;
    }

    void failureShowsTheReasonAndUsesTheNumber() {
        QFETCH(QString, fault);
        QFETCH(int, errorNumber);
        if (fault == "file")
            Touch(Pictures(), "a file where the folder should be");
        else
            InjectJpegWriteFailure(errorNumber);
        ColouredWindow w;
        SaveWindowPicture(&w.Window);

        QCOMPARE(Run->Prompts.Asked().size(), size_t(1)); // the error only, no confirmation
        const ScriptedPrompt::Question& error = Run->Prompts.Asked()[0];
        QCOMPARE(error.Title, QStringLiteral("*** ERROR ! ***"));
        QCOMPARE(error.Icon, PromptIcon::Error);
        QVERIFY2(error.Text.contains(SystemReason(errorNumber)), qPrintable(error.Text));
        QVERIFY(error.Text.contains("1.jpg"));
        QCOMPARE(PictureCounter, 1); // the number stays used
        QVERIFY(!QFile::exists(Pictures() + "/1.jpg"));
        if (fault == "full") // nothing half-written is left, under any name
            QCOMPARE(QDir(Pictures()).entryList(QDir::Files | QDir::Hidden), QStringList{});

        // Once the fault is gone, the next save takes the next number.
        if (fault == "file")
            QVERIFY(QFile::remove(Pictures()));
        SaveWindowPicture(&w.Window);
        QVERIFY(QFile::exists(Pictures() + "/2.jpg"));
        QCOMPARE(Run->Prompts.Asked().back().Text, QStringLiteral("2.jpg has been saved"));
    }

    // The analyzer window itself, saved through its pop-up menu item.
    void analyzerWindowThroughItsMenu() {
        EngineStartup();
        SeedRandom(20260101);
        TForm2 form;
        form.show();
        form.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&form));
        QVERIFY(QTest::qWaitFor([&form] { return !form.AwaitsSetUp(); }));
        const QImage onScreen = form.grab().toImage();
        form.Kpmentse1->trigger();

        QCOMPARE(Run->Prompts.Asked().size(), size_t(1));
        QCOMPARE(Run->Prompts.Asked()[0].Text, QStringLiteral("1.jpg has been saved"));
        const QImage saved(Pictures() + "/1.jpg");
        QCOMPARE(saved.size(), QSize(656, 405));
        // The plot's black background (away from the one-pixel cursor line, which JPEG blurs) and
        // the window around it come out as they are painted.
        const QPoint inPlot = form.Image3->mapTo(&form, QPoint(form.Image3->width() / 4, 10));
        const QPoint corner(4, form.height() - 4);
        for (const QPoint& p : {inPlot, corner}) {
            const QColor want = onScreen.pixelColor(p);
            const QColor got = saved.pixelColor(p);
            QVERIFY2(qAbs(got.red() - want.red()) <= 12 && qAbs(got.green() - want.green()) <= 12 &&
                         qAbs(got.blue() - want.blue()) <= 12,
                     qPrintable(
                         QString("at %1,%2: %3 for %4").arg(p.x()).arg(p.y()).arg(got.name(), want.name())));
        }
        QCOMPARE(onScreen.pixelColor(inPlot), QColor(Qt::black));
    }

    // An installed program (here an installed tree in a temporary prefix) cannot write beside
    // itself: its pictures go to the user's pictures folder + "/Velorin", numbered as ever, and
    // the confirmation says where.
    void installedProgramSavesIntoTheUsersPictures_data() {
        QTest::addColumn<int>("language");
        QTest::addColumn<QString>("folderLabel");
        QTest::newRow("Hungarian") << 0 << QStringLiteral("Mappa:");
        QTest::newRow("English") << 1 << QStringLiteral("Folder:");
    }

    void installedProgramSavesIntoTheUsersPictures() {
        QFETCH(int, language);
        QFETCH(QString, folderLabel);
        const QString root = Run->Folder.path();
        const QString bin = root + "/prefix/bin";
        const QString metadata = QDir::cleanPath(bin + "/" + BuiltInstallLayout().MetadataFromBinDir);
        QVERIFY(QDir().mkpath(bin));
        QVERIFY(QDir().mkpath(QFileInfo(metadata).path()));
        Touch(metadata, "<component/>");
        ProgramDir = (bin + "/").toStdString();
        // The home of this test, given back however the test ends.
        const auto restoreHome = [savedHome = qgetenv("HOME"), savedConfig = qgetenv("XDG_CONFIG_HOME")] {
            qputenv("HOME", savedHome);
            if (!savedConfig.isNull())
                qputenv("XDG_CONFIG_HOME", savedConfig);
        };
        const auto restoreHomeAtTheEnd = qScopeGuard(restoreHome);
        qputenv("HOME", QFile::encodeName(root + "/home"));
        qunsetenv("XDG_CONFIG_HOME");
#ifdef _WIN32
        // Windows' own Pictures folder of the user, which no variable moves (under wine it may be
        // the Linux user's own ~/Pictures). The test leaves it as it found it: it runs only where
        // no Velorin folder is there yet, and takes away the one it made.
        const QString userPictures =
            QStandardPaths::writableLocation(QStandardPaths::PicturesLocation) + "/Velorin";
        if (QFileInfo::exists(userPictures))
            QSKIP(
                qPrintable(userPictures + " is there already, and the test touches no picture of the user"));
        const auto removeTheTestsFolder = qScopeGuard([&] { QDir(userPictures).removeRecursively(); });
#else
        const QString userPictures = root + "/home/Pictures/Velorin";
#endif
        QVERIFY(QDir().mkpath(userPictures));
        Touch(userPictures + "/1.jpg", "an earlier run");

        SelectLanguage(language);
        ColouredWindow w;
        SaveWindowPicture(&w.Window);
        restoreHome();

        QVERIFY(QImage(userPictures + "/2.jpg").size() == QSize(656, 405));
        // Nothing beside the program but what marks it as installed (on Windows the uninstaller).
        const QStringList marker = QFileInfo(metadata).absolutePath() == QDir(bin).absolutePath()
                                       ? QStringList{QFileInfo(metadata).fileName()}
                                       : QStringList();
        QCOMPARE(QDir(bin).entryList(QDir::AllEntries | QDir::NoDotAndDotDot), marker);
        QCOMPARE(Run->Prompts.Asked().size(), size_t(1));
        QCOMPARE(Run->Prompts.Asked()[0].Text, "2" + LangStr(TextId::PictureSaved) + "\n" + folderLabel +
                                                   " " + QDir::toNativeSeparators(userPictures));
    }

    void messagesInTheChosenLanguage_data() {
        QTest::addColumn<int>("language");
        QTest::addColumn<QString>("title");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("errorTitle");
        QTest::newRow("Hungarian") << 0 << QString::fromUtf8("*** INFORMÁCIÓ ***")
                                   << QString::fromUtf8("1.jpg kimentésre került") << "*** HIBA ! ***";
        QTest::newRow("English") << 1 << "*** INFORMATION ***"
                                 << "1.jpg has been saved"
                                 << "*** ERROR ! ***";
    }

    void messagesInTheChosenLanguage() {
        QFETCH(int, language);
        QFETCH(QString, title);
        QFETCH(QString, text);
        QFETCH(QString, errorTitle);
        SelectLanguage(language);
        ColouredWindow w;
        SaveWindowPicture(&w.Window);
        InjectJpegWriteFailure(EIO);
        SaveWindowPicture(&w.Window);
        QCOMPARE(Run->Prompts.Asked().size(), size_t(2));
        QCOMPARE(Run->Prompts.Asked()[0].Title, title);
        QCOMPARE(Run->Prompts.Asked()[0].Text, text);
        QCOMPARE(Run->Prompts.Asked()[1].Title, errorTitle);
    }
};

QTEST_MAIN(PictureExportTest)
#include "PictureExportTest.moc"
