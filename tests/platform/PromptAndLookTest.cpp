// The message-box prompt that production code uses, driven through a real QMessageBox, and the
// design look helpers (fonts and colours).
#include "platform/DesignControls.h"
#include "platform/DesignLook.h"
#include "platform/Prompt.h"
#include "tests/support/ModalDialogGuard.h"

#include <QAbstractButton>
#include <QApplication>
#include <QFontDatabase>
#include <QFontInfo>
#include <QFontMetrics>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QStyle>
#include <QTimer>
#include <QtTest>

Q_DECLARE_METATYPE(PromptButtons)
Q_DECLARE_METATYPE(PromptIcon)
Q_DECLARE_METATYPE(PromptAnswer)

class PromptAndLookTest : public QObject {
    Q_OBJECT

    // A failing check while a modal window is open closes it, instead of hanging the program.
    ModalDialogGuard Guard;
private slots:
    void messageBoxPrompt_data() {
        QTest::addColumn<PromptButtons>("buttons");
        QTest::addColumn<PromptIcon>("icon");
        QTest::addColumn<QMessageBox::StandardButton>("press");
        QTest::addColumn<QMessageBox::Icon>("expectedIcon");
        QTest::addColumn<PromptAnswer>("expectedAnswer");
        QTest::newRow("information, OK") << PromptButtons::Ok << PromptIcon::Information << QMessageBox::Ok
                                         << QMessageBox::Information << PromptAnswer::Ok;
        QTest::newRow("error, OK") << PromptButtons::Ok << PromptIcon::Error << QMessageBox::Ok
                                   << QMessageBox::Critical << PromptAnswer::Ok;
        QTest::newRow("question answered Yes") << PromptButtons::YesNo << PromptIcon::None << QMessageBox::Yes
                                               << QMessageBox::NoIcon << PromptAnswer::Yes;
        QTest::newRow("question answered No") << PromptButtons::YesNo << PromptIcon::None << QMessageBox::No
                                              << QMessageBox::NoIcon << PromptAnswer::No;
    }

    void messageBoxPrompt() {
        QFETCH(PromptButtons, buttons);
        QFETCH(PromptIcon, icon);
        QFETCH(QMessageBox::StandardButton, press);
        QFETCH(QMessageBox::Icon, expectedIcon);
        QFETCH(PromptAnswer, expectedAnswer);
        QVERIFY(InstalledPrompt() == nullptr);

        // What the box showed, captured from inside its modal loop before it is answered.
        QString title, text;
        QMessageBox::Icon shownIcon = QMessageBox::NoIcon;
        QMessageBox::StandardButtons shownButtons;
        QTimer::singleShot(0, [&] {
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            if (!box)
                return;
            title = box->windowTitle();
            text = box->text();
            shownIcon = box->icon();
            shownButtons = box->standardButtons();
            box->button(press)->click();
        });
        const PromptAnswer answer = ShowMessage(nullptr, QStringLiteral("*** MEGERŐSÍTÉS ***"),
                                                QStringLiteral("Törlés?"), buttons, icon);
        QCOMPARE(answer, expectedAnswer);
        QCOMPARE(title, QStringLiteral("*** MEGERŐSÍTÉS ***"));
        QCOMPARE(text, QStringLiteral("Törlés?"));
        QCOMPARE(shownIcon, expectedIcon);
        QCOMPARE(shownButtons, buttons == PromptButtons::YesNo
                                   ? QMessageBox::StandardButtons(QMessageBox::Yes | QMessageBox::No)
                                   : QMessageBox::StandardButtons(QMessageBox::Ok));
    }

    void aShortMessageLeavesRoomForItsTitle_data() {
        QTest::addColumn<QString>("title");
        QTest::addColumn<QString>("text");
        QTest::newRow("Hungarian") << QStringLiteral("*** INFORMÁCIÓ ***")
                                   << QStringLiteral("1.jpg kimentésre került");
        QTest::newRow("English") << QStringLiteral("*** INFORMATION ***")
                                 << QStringLiteral("1.jpg has been saved");
    }

    // The window system's title bar cut the title of a narrow box ("*** INF…CIÓ ***"): the box
    // is as wide as its title in the title bar's font, bold, and the bar's icon and buttons.
    void aShortMessageLeavesRoomForItsTitle() {
        QFETCH(QString, title);
        QFETCH(QString, text);
        int width = 0;
        QTimer::singleShot(0, [&] {
            if (QWidget* box = QApplication::activeModalWidget()) {
                width = box->width();
                qobject_cast<QMessageBox*>(box)->button(QMessageBox::Ok)->click();
            }
        });
        ShowMessage(nullptr, title, text, PromptButtons::Ok, PromptIcon::Information);
        QFont titleFont = QFontDatabase::systemFont(QFontDatabase::TitleFont);
        titleFont.setBold(true);
        const int titleWidth = QFontMetrics(titleFont).horizontalAdvance(title);
        QVERIFY2(width >= titleWidth + 140,
                 qPrintable(QStringLiteral("%1 for a title of %2").arg(width).arg(titleWidth)));
    }

    void aReadOnlyBoxShowsItsTextWhole_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("closer"); // its letters set closer to fit
        QTest::newRow("Nem hat.meg") << QStringLiteral("Nem hat.meg") << true;
        QTest::newRow("Could not") << QStringLiteral("Could not") << false;
        QTest::newRow("a peak position") << QStringLiteral("    2052.125") << false;
    }

    // The analyzer's peak-position box, 82 pixels wide in the windows' 12-pixel font: the fonts
    // at hand run wider than the design's, and "Nem hat.meg" lost its "N" off the box's left edge.
    void aReadOnlyBoxShowsItsTextWhole() {
        QFETCH(QString, text);
        QFETCH(bool, closer);
        QWidget window;
        QLineEdit* box = MakeReadOnlyEdit(&window, QRect(4, 102, 82, 21));
        const QFont plain = box->font();
        SetFittedBoxText(box, text);
        QCOMPARE(box->text(), text);
        QCOMPARE(box->cursorPosition(), 0);
        const int frame = box->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, nullptr, box);
        QVERIFY(QFontMetrics(box->font()).horizontalAdvance(text) <= box->width() - 2 * frame - 4);
        QCOMPARE(box->font().pixelSize(), plain.pixelSize()); // never a smaller font
        QCOMPARE(QFontMetrics(box->font()).horizontalAdvance(text) <
                     QFontMetrics(plain).horizontalAdvance(text),
                 closer);
        // A later text that fits has the letters' own spacing again.
        SetFittedBoxText(box, QStringLiteral("1"));
        QCOMPARE(QFontMetrics(box->font()).horizontalAdvance(QStringLiteral("1 2 3")),
                 QFontMetrics(plain).horizontalAdvance(QStringLiteral("1 2 3")));
    }

    void escapeAnswersNo() {
        QTimer::singleShot(0, [] {
            if (QWidget* box = QApplication::activeModalWidget())
                QTest::keyClick(box, Qt::Key_Escape);
        });
        QCOMPARE(ShowMessage(nullptr, QStringLiteral("t"), QStringLiteral("q"), PromptButtons::YesNo),
                 PromptAnswer::No);
    }

    void designFontsMapToInstalledFonts_data() {
        QTest::addColumn<QString>("family");
        QTest::addColumn<QString>("substitute");
#ifdef _WIN32
        // Windows has the design's fonts themselves: no stand-ins.
        QTest::newRow("MS Sans Serif") << QStringLiteral("MS Sans Serif") << QStringLiteral("MS Sans Serif");
        QTest::newRow("Arial") << QStringLiteral("Arial") << QStringLiteral("Arial");
#else
        QTest::newRow("MS Sans Serif") << QStringLiteral("MS Sans Serif") << QStringLiteral("DejaVu Sans");
        QTest::newRow("Arial") << QStringLiteral("Arial") << QStringLiteral("Liberation Sans");
#endif
    }

    void designFontsMapToInstalledFonts() {
        QFETCH(QString, family);
        QFETCH(QString, substitute);
        const QFont font = DesignFont(family, 11, true);
        QCOMPARE(font.pixelSize(), 11);
        QVERIFY(font.bold());
        QCOMPARE(QFont::substitute(family).toLower(), substitute.toLower()); // Qt keeps it in lower case
#ifdef _WIN32
        QSKIP("the offscreen platform under wine draws from the test run's font folder, without Windows' "
              "fonts");
#endif
        QCOMPARE(QFontInfo(font).family(), substitute);
    }

    // Windows's own "MS Sans Serif" is a raster font of the Western code page without ő and ű:
    // the windows ask for its TrueType successor there.
    void theWindowsFontIsAskedForByTheFamilyAtHand() {
#ifdef _WIN32
        const QString expected = QStringLiteral("Microsoft Sans Serif");
#else
        const QString expected = QStringLiteral("MS Sans Serif"); // DejaVu Sans stands in
#endif
        QCOMPARE(DesignFont(QStringLiteral("MS Sans Serif"), 12).family(), expected);
        QCOMPARE(DesignFont(QStringLiteral("Arial"), 12).family(), QStringLiteral("Arial"));
    }

    void backgroundAndTextColours() {
        QLabel label;
        SetBackground(&label, DesignColor::Teal);
        SetTextColour(&label, DesignColor::LightYellow);
        QVERIFY(label.autoFillBackground());
        QCOMPARE(label.palette().color(QPalette::Window), QColor(0, 128, 128));
        QCOMPARE(label.palette().color(QPalette::WindowText), QColor(255, 255, 128));

        // The widget paints itself with that colour.
        label.resize(40, 20);
        const QImage picture = label.grab().toImage();
        QCOMPARE(picture.pixelColor(2, 2), QColor(0, 128, 128));
    }
};

QTEST_MAIN(PromptAndLookTest)
#include "PromptAndLookTest.moc"
