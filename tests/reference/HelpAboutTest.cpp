// The help window and the About box: texts, document and behaviour in both languages.
#include <QLabel>
#include <QPushButton>
#include <QRegularExpression>
#include <QTextBlock>
#include <QTextBrowser>
#include <QTextDocument>
#include <QtTest>

#include "localization/Language.h"
#include "reference/About.h"
#include "reference/HelpDocuments.h"
#include "reference/Sugo.h"

class HelpAboutTest : public QObject {
    Q_OBJECT

private slots:
    void cleanup() { SelectLanguage(1); }

    // ---- the help documents as stored ----------------------------------------------------------

    void documentsDeclareCentralEuropeanAscii_data() {
        QTest::addColumn<int>("language");
        QTest::newRow("Hungarian") << 0;
        QTest::newRow("English") << 1;
    }

    void documentsDeclareCentralEuropeanAscii() {
        QFETCH(int, language);
        const QByteArray rtf = HelpDocumentRtf(language);
        QVERIFY(rtf.startsWith("{\\rtf1\\ansi\\ansicpg1250"));
        QVERIFY(rtf.contains("\\deflang1038"));
        QVERIFY(rtf.contains("\\fcharset238"));
        QVERIFY(!rtf.contains("\\fcharset0"));
        QVERIFY(rtf.contains("\\fs24")); // mostly 12-point type
        for (char c : rtf)
            QVERIFY2(static_cast<unsigned char>(c) < 128, "only plain ASCII");
        QCOMPARE(rtf.count('{'), rtf.count('}'));
        QVERIFY(!rtf.contains("\\pict")); // text only
    }

    void documentsShareOneStructure() {
        // Same chapters, sections, bullets and formula lines in both languages.
        const QByteArray hu = HelpDocumentRtf(0);
        const QByteArray en = HelpDocumentRtf(1);
        for (const char* mark : {"\\fs36", "\\fs30", "\\fs26", "\\'95\\tab", "\\tab {\\b"})
            QVERIFY2(hu.count(mark) == en.count(mark) && en.count(mark) > 0, mark);
    }

    // ---- the help window -------------------------------------------------------------------------

    void helpFollowsTheLanguage_data() {
        QTest::addColumn<int>("language");
        QTest::addColumn<QString>("title");
        QTest::addColumn<QString>("button");
        QTest::addColumn<QString>("heading");
        QTest::addColumn<QString>("otherHeading");
        QTest::newRow("Hungarian") << 0 << QString::fromUtf8("Súgó") << "Vissza"
                                   << QString::fromUtf8("Felhasználói útmutató") << "User's guide";
        QTest::newRow("English") << 1 << "Help"
                                 << "Back"
                                 << "User's guide" << QString::fromUtf8("Felhasználói útmutató");
    }

    void helpFollowsTheLanguage() {
        QFETCH(int, language);
        QFETCH(QString, title);
        QFETCH(QString, button);
        QFETCH(QString, heading);
        QFETCH(QString, otherHeading);
        SelectLanguage(language);
        TForm3 window;
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        QCOMPARE(window.windowTitle(), title);
        QCOMPARE(window.Button1->text(), button);
        const QString text = window.RichEdit1->toPlainText();
        QVERIFY(text.contains(heading));
        QVERIFY(!text.contains(otherHeading));
        // The document is shown formatted, not as RTF source.
        QVERIFY(!text.contains(QStringLiteral("\\par")));
        QVERIFY(!text.contains(QStringLiteral("fcharset")));
        QVERIFY(
            text.contains(QString::fromUtf8("E = a · C + b"))); // the middle dot is \'b7 in code page 1250
    }

    // The guide names the Help menu's items exactly as the bench's menu shows them, the stray
    // ";" of the Hungarian "Gamma energiák;" included: where it lists the menu, and where
    // Exercise 1 sends the student to the gamma-line table.
    void helpQuotesTheHelpMenuAsShown_data() {
        QTest::addColumn<int>("language");
        QTest::newRow("Hungarian") << 0;
        QTest::newRow("English") << 1;
    }

    void helpQuotesTheHelpMenuAsShown() {
        QFETCH(int, language);
        SelectLanguage(language);
        TForm3 window;
        window.FormActivate();
        const QString text = window.RichEdit1->toPlainText();
        const QString menu = LangStr(TextId::Help), guide = LangStr(TextId::UsersGuide),
                      table = LangStr(TextId::GammaEnergies);
        QVERIFY(!menu.isEmpty() && !guide.isEmpty() && !table.isEmpty());
        for (const QString& quoted : {menu + QStringLiteral(": "), u'(' + guide + u')', u'(' + table + u')',
                                      menu + QStringLiteral(" / ") + table}) {
            QVERIFY2(text.contains(quoted), qPrintable(quoted));
        }
        // Nowhere without the ";" that the menu shows.
        if (table.endsWith(u';')) {
            const QString bare = table.chopped(1);
            QCOMPARE(text.count(bare), text.count(table));
        }
    }

    void hungarianLettersAreDecoded() {
        SelectLanguage(0);
        TForm3 window;
        window.FormActivate();
        const QString text = window.RichEdit1->toPlainText();
        // o and u with double acute exist only in code page 1250, not in Latin-1.
        QVERIFY(text.contains(QString::fromUtf8("felhasználói útmutató"), Qt::CaseInsensitive));
        QVERIFY(text.contains(QString::fromUtf8("elő")));
        QVERIFY(text.contains(QString::fromUtf8("gyűjti")));
        QVERIFY(!text.contains(QChar(0xF5))); // o with tilde: the Latin-1 reading of \'f5
        QVERIFY(!text.contains(QChar(0xFB))); // u with circumflex: the Latin-1 reading of \'fb
    }

    void helpWindowLook() {
        TForm3 window;
        QCOMPARE(window.size(), QSize(675, 489));
        QCOMPARE(window.RichEdit1->size(), QSize(633, 401));
        QVERIFY(window.RichEdit1->isReadOnly());
        QCOMPARE(window.RichEdit1->verticalScrollBarPolicy(), Qt::ScrollBarAlwaysOn);
        QVERIFY(window.Button1->y() >= window.RichEdit1->geometry().bottom());
        QCOMPARE(window.palette().color(QPalette::Window), QColor(0, 128, 128));
    }

    void backHidesAndNextActivationReloads() {
        TForm3 window;
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        QTest::mouseClick(window.Button1, Qt::LeftButton);
        QVERIFY(!window.isVisible());
        SelectLanguage(0);
        window.show();
        QCOMPARE(window.windowTitle(), QString::fromUtf8("Súgó"));
        QCOMPARE(window.ShownLanguage(), 0);
        QVERIFY(window.RichEdit1->toPlainText().contains(QString::fromUtf8("Bevezetés")));
    }

    // The web version's section: only where files are downloads, after the title, in the
    // chosen language, in the type of the chapters.
    void webSectionFollowsTheTitle_data() {
        QTest::addColumn<int>("language");
        QTest::addColumn<QString>("title");
        QTest::addColumn<QString>("firstChapter");
        QTest::newRow("Hungarian") << 0 << QString::fromUtf8("Felhasználói útmutató")
                                   << QString::fromUtf8("1. Bevezetés");
        QTest::newRow("English") << 1 << "User's guide"
                                 << "1. Introduction";
    }

    void webSectionFollowsTheTitle() {
        QFETCH(int, language);
        QFETCH(QString, title);
        QFETCH(QString, firstChapter);
        SelectLanguage(language);
        const QString heading = LangStr(TextId::WebVersionHeading), note = LangStr(TextId::WebVersionHelp);
        QVERIFY(!heading.isEmpty() && !note.isEmpty());

        TForm3 desktop; // the desktop's help is the document alone
        QVERIFY(!desktop.WithWebSection);
        desktop.show();
        QVERIFY(QTest::qWaitForWindowExposed(&desktop));
        QVERIFY(!desktop.RichEdit1->toPlainText().contains(note));
        QVERIFY(!desktop.RichEdit1->toPlainText().contains(heading + u'\n'));

        TForm3 web;
        web.WithWebSection = true;
        web.show();
        QVERIFY(QTest::qWaitForWindowExposed(&web));
        const QString text = web.RichEdit1->toPlainText();
        const qsizetype titleAt = text.indexOf(title), headingAt = text.indexOf(heading + u'\n'),
                        noteAt = text.indexOf(note), chapterAt = text.indexOf(firstChapter);
        QVERIFY(titleAt >= 0 && titleAt < headingAt && headingAt < noteAt && noteAt < chapterAt);
        QCOMPARE(text.count(note), 1);
        // Its heading in the chapters' bold type, its text in their plain one.
        const QTextDocument* document = web.RichEdit1->document();
        const QTextBlock headingBlock = document->findBlock(static_cast<int>(headingAt));
        const QTextBlock chapterBlock = document->findBlock(static_cast<int>(chapterAt));
        QCOMPARE(headingBlock.text(), heading);
        QCOMPARE(headingBlock.begin().fragment().charFormat().font().bold(), true);
        QCOMPARE(headingBlock.begin().fragment().charFormat().foreground().color(),
                 chapterBlock.begin().fragment().charFormat().foreground().color());
        const QTextBlock noteBlock = document->findBlock(static_cast<int>(noteAt));
        QCOMPARE(noteBlock.text(), note);
        QVERIFY(!noteBlock.begin().fragment().charFormat().font().bold());
        // Shown again, the section is there once.
        web.FormActivate();
        QCOMPARE(web.RichEdit1->toPlainText().count(note), 1);
    }

    // ---- the About box ---------------------------------------------------------------------------

    void aboutFollowsTheLanguage_data() {
        QTest::addColumn<int>("language");
        QTest::addColumn<QString>("title");
        QTest::addColumn<QString>("ok");
        QTest::newRow("Hungarian") << 0 << QString::fromUtf8("Névjegy") << "Rendben";
        QTest::newRow("English") << 1 << "About"
                                 << "OK";
    }

    void aboutFollowsTheLanguage() {
        QFETCH(int, language);
        QFETCH(QString, title);
        QFETCH(QString, ok);
        TAboutBox box; // created in English; every showing refreshes the texts
        const QString credit = box.Copyright->text();
        SelectLanguage(language);
        box.show();
        QCOMPARE(box.windowTitle(), title);
        QCOMPARE(box.OKButton->text(), ok);
        QCOMPARE(box.Comments->text(), LangStr(TextId::ProgramComment));
        QVERIFY(!box.Comments->text().isEmpty());
        // Product, version and credit lines read the same in both languages.
        QCOMPARE(box.ProductName->text(), QStringLiteral("Velorin"));
        QCOMPARE(box.Version->text(), QStringLiteral("----------------(2013)--------------"));
        QCOMPARE(box.Copyright->text(), credit);
        QVERIFY(!credit.isEmpty());
    }

    void aboutLook() {
        TAboutBox box;
        QCOMPARE(box.size(), QSize(299, 213));
        QCOMPARE(box.palette().color(QPalette::Window), QColor(192, 220, 192));
        QCOMPARE(box.Panel1->size(), QSize(281, 161));
        QCOMPARE(box.ProgramIcon->size(), QSize(65, 57));
        QVERIFY(box.ProgramIcon->hasScaledContents());
        QVERIFY(!box.ProgramIcon->pixmap().isNull());
        QCOMPARE(box.ProductName->palette().color(QPalette::WindowText), QColor(255, 255, 128));
        QVERIFY(box.ProductName->font().bold());
        QCOMPARE(box.ProductName->font().pixelSize(), 13);
        QVERIFY(box.Comments->wordWrap());
        // OK is centred under the panel.
        QCOMPARE(box.OKButton->geometry().center().x(), box.rect().center().x());
        QVERIFY(box.OKButton->y() > box.Panel1->geometry().bottom());
        QVERIFY(box.OKButton->isDefault());
    }

    // The web version's line under the panel: the box grows by it, OK stays centred below it,
    // and the whole note shows in either language.
    void aboutWebNote_data() {
        QTest::addColumn<int>("language");
        QTest::newRow("Hungarian") << 0;
        QTest::newRow("English") << 1;
    }

    void aboutWebNote() {
        QFETCH(int, language);
        TAboutBox desktop;
        QVERIFY(desktop.WebNote == nullptr); // the desktop's box as designed (aboutLook)
        TAboutBox box;
        box.AddWebNote();
        box.AddWebNote(); // a second call adds nothing
        QCOMPARE(box.findChildren<QLabel*>().count(), desktop.findChildren<QLabel*>().count() + 1);
        SelectLanguage(language);
        box.show();
        QVERIFY(QTest::qWaitForWindowExposed(&box));
        QVERIFY(box.WebNote != nullptr);
        QCOMPARE(box.WebNote->text(), LangStr(TextId::WebKeepsNothing));
        QVERIFY(box.WebNote->text().contains(language == 0 ? QString::fromUtf8("őriz")
                                                           : QStringLiteral("keeps")));
        const QRect note = box.WebNote->geometry();
        QCOMPARE(box.width(), 299);
        QCOMPARE(box.height(), 213 + (box.OKButton->y() - 178));
        QVERIFY(note.top() > box.Panel1->geometry().bottom());
        QVERIFY(box.OKButton->y() > note.bottom());
        QVERIFY(box.OKButton->geometry().bottom() < box.height());
        QCOMPARE(box.OKButton->geometry().center().x(), box.rect().center().x());
        QVERIFY(box.rect().contains(note));
        QVERIFY(box.WebNote->wordWrap());
        QVERIFY2(box.WebNote->heightForWidth(note.width()) <= note.height(), "every line of the note shows");
    }

    void okClosesWithAccepted() {
        TAboutBox box;
        box.open();
        QVERIFY(QTest::qWaitForWindowExposed(&box));
        QTest::mouseClick(box.OKButton, Qt::LeftButton);
        QVERIFY(!box.isVisible());
        QCOMPARE(box.result(), int(QDialog::Accepted));
    }

    void applicationIconIsTheProgramsPicture() {
        const QIcon icon = ApplicationIcon();
        QVERIFY(!icon.isNull());
        const QImage image = icon.pixmap(64, 64).toImage();
        QCOMPARE(image.size(), QSize(64, 64));
        // A drawn picture, not one flat colour.
        QVERIFY(image.pixelColor(32, 32) != image.pixelColor(5, 60) ||
                image.pixelColor(32, 10) != image.pixelColor(32, 50));
        TAboutBox box;
        QVERIFY(!box.windowIcon().isNull());
    }
};

QTEST_MAIN(HelpAboutTest)
#include "HelpAboutTest.moc"
