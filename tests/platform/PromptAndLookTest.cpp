// The message-box prompt that production code uses, driven through a real QMessageBox, and the
// design look helpers (fonts and colours).
#include "platform/DesignLook.h"
#include "platform/Prompt.h"
#include "tests/support/ModalDialogGuard.h"

#include <QAbstractButton>
#include <QApplication>
#include <QFontInfo>
#include <QLabel>
#include <QMessageBox>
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
