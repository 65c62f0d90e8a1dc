// The windows' edit-box rule on a window of its own: leaving a box or Enter in it hands the box
// to its handler, a refused text stays selected in the box that keeps the focus, two refused
// boxes do not hand the focus to each other, and a switch of window or a menu leaves no box.
#include "platform/EditBoxExits.h"

#include <QFocusEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>
#include <QtTest>

namespace {

// Two boxes and a button; a box holding "bad" is refused when it is left, Enter in a box is
// refused (and consumed) the same way, and every key typed in a box is recorded.
struct BoxWindow {
    QWidget Window;
    QLineEdit* First = new QLineEdit(&Window);
    QLineEdit* Second = new QLineEdit(&Window);
    QPushButton* Button = new QPushButton(QStringLiteral("OK"), &Window);
    QStringList Left;     // the boxes handed to the leave handler, in order
    QList<char16_t> Keys; // the characters handed to the key handler
    EditBoxExits* Exits = nullptr;

    BoxWindow() {
        auto* layout = new QVBoxLayout(&Window);
        for (QWidget* w :
             {static_cast<QWidget*>(First), static_cast<QWidget*>(Second), static_cast<QWidget*>(Button)})
            layout->addWidget(w);
        First->setObjectName(QStringLiteral("first"));
        Second->setObjectName(QStringLiteral("second"));
        Exits = new EditBoxExits(
            &Window,
            [this](QLineEdit* box) {
                Left << box->objectName();
                if (box->text() == QStringLiteral("bad"))
                    Exits->Refuse(box);
            },
            [this](QLineEdit* box, const QKeyEvent& event) {
                const char16_t key = TypedCharacter(event);
                Keys << key;
                if (!IsEnterKey(event) || box->text() != QStringLiteral("bad"))
                    return false;
                Exits->Refuse(box);
                return true;
            });
        Exits->Watch(First);
        Exits->Watch(Second);
    }
};

} // namespace

class EditBoxExitsTest : public QObject {
    Q_OBJECT
private slots:
    void leavingABox_data() {
        QTest::addColumn<QString>("firstText");
        QTest::addColumn<QString>("secondText");
        QTest::addColumn<QString>("focusAfter");
        QTest::addColumn<QStringList>("left");
        QTest::newRow("a good box is left") << "12"
                                            << "bad"
                                            << "second" << QStringList{"first"};
        QTest::newRow("a refused box keeps the focus") << "bad"
                                                       << "7"
                                                       << "first" << QStringList{"first"};
        // The second box loses the focus to the refusal, not to the user: it is not judged, so
        // the two refused boxes do not send the focus back and forth.
        QTest::newRow("two refused boxes") << "bad"
                                           << "bad"
                                           << "first" << QStringList{"first"};
    }
    void leavingABox() {
        QFETCH(QString, firstText);
        QFETCH(QString, secondText);
        QFETCH(QString, focusAfter);
        QFETCH(QStringList, left);
        BoxWindow w;
        w.First->setText(firstText);
        w.Second->setText(secondText);
        w.Window.show();
        w.Window.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&w.Window));
        w.First->setFocus(Qt::OtherFocusReason);
        QTest::keyClick(w.First, Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget()->objectName(), focusAfter);
        QCOMPARE(w.Left, left);
        if (focusAfter == QStringLiteral("first"))
            QCOMPARE(w.First->selectedText(), firstText); // refused: the whole text selected
    }

    void switchingWindowOrOpeningAMenuLeavesNoBox_data() {
        QTest::addColumn<Qt::FocusReason>("reason");
        QTest::addColumn<bool>("left");
        QTest::newRow("another window") << Qt::ActiveWindowFocusReason << false;
        QTest::newRow("a menu") << Qt::PopupFocusReason << false;
        QTest::newRow("the mouse elsewhere") << Qt::MouseFocusReason << true;
    }
    void switchingWindowOrOpeningAMenuLeavesNoBox() {
        QFETCH(Qt::FocusReason, reason);
        QFETCH(bool, left);
        BoxWindow w;
        w.First->setText(QStringLiteral("12"));
        QFocusEvent out(QEvent::FocusOut, reason);
        QCoreApplication::sendEvent(w.First, &out);
        QCOMPARE(!w.Left.isEmpty(), left);
    }

    void keysReachTheHandler_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("key");
        QTest::addColumn<int>("modifiers");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<int>("character");
        QTest::addColumn<bool>("refused");
        QTest::addColumn<QString>("textAfter");
        const int none = Qt::NoModifier;
        QTest::newRow("Return") << "12" << int(Qt::Key_Return) << none << "" << int(EnterCharacter) << false
                                << "12";
        QTest::newRow("keypad Enter")
            << "12" << int(Qt::Key_Enter) << none << "" << int(EnterCharacter) << false << "12";
        QTest::newRow("a digit goes on to the box")
            << "12" << int(Qt::Key_3) << none << "3" << int(u'3') << false << "123";
        QTest::newRow("a key without text") << "12" << int(Qt::Key_Shift) << none << "" << 0 << false << "12";
        QTest::newRow("Enter refused, the box keeps its text selected")
            << "bad" << int(Qt::Key_Return) << none << "" << int(EnterCharacter) << true << "bad";
        // Ctrl+M types character 13 too, which the analyzer's KeyPress handlers take for Enter;
        // it is no Enter key, and the handler here refuses only at the Enter key.
        QTest::newRow("Ctrl+M types 13 but is no Enter key")
            << "bad" << int(Qt::Key_M) << int(Qt::ControlModifier) << "\r" << int(EnterCharacter) << false
            << "bad";
    }
    void keysReachTheHandler() {
        QFETCH(QString, text);
        QFETCH(int, key);
        QFETCH(int, modifiers);
        QFETCH(QString, typed);
        QFETCH(int, character);
        QFETCH(bool, refused);
        QFETCH(QString, textAfter);
        BoxWindow w;
        w.First->setText(text);
        w.First->end(false);
        QKeyEvent press(QEvent::KeyPress, key, Qt::KeyboardModifiers(modifiers), typed);
        QCoreApplication::sendEvent(w.First, &press);
        QCOMPARE(w.Keys, QList<char16_t>{static_cast<char16_t>(character)});
        QCOMPARE(w.First->text(), textAfter);
        QCOMPARE(w.First->selectedText(), refused ? text : QString());
    }
};

QTEST_MAIN(EditBoxExitsTest)
#include "EditBoxExitsTest.moc"
