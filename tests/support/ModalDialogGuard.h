#pragma once
// Keeps a failing check from hanging a test that drives a modal window. A modal dialog's exec()
// returns only when the dialog closes; a check that fails in the code acting on it, or an action
// that leaves it open, would otherwise keep the test waiting for the test framework's watchdog
// (300 s) and block every test after it.
#include <QApplication>
#include <QDialog>
#include <QPointer>
#include <QTimer>
#include <QtTest>

#include <functional>

// Closes every modal window still open, innermost first: a dialog is rejected, so that its
// exec() returns as after Cancel.
inline void CloseModalWindows() {
    for (int guard = 0; guard < 16; ++guard) {
        QWidget* modal = QApplication::activeModalWidget();
        if (!modal)
            return;
        if (auto* dialog = qobject_cast<QDialog*>(modal))
            dialog->reject();
        else
            modal->close();
        if (QApplication::activeModalWidget() == modal)
            modal->hide(); // a window that refuses to close still ends its event loop when hidden
    }
}

// While it lives, any modal window is closed as soon as the running test has failed, and on
// scope exit any modal window left open is closed too. Declare one in each test that opens a
// modal window, or as a member of the test class.
class ModalDialogGuard {
public:
    ModalDialogGuard() {
        Watch.setInterval(20);
        QObject::connect(&Watch, &QTimer::timeout, [] {
            if (QTest::currentTestFailed())
                CloseModalWindows();
        });
        Watch.start();
    }
    ~ModalDialogGuard() { CloseModalWindows(); }
    ModalDialogGuard(const ModalDialogGuard&) = delete;
    ModalDialogGuard& operator=(const ModalDialogGuard&) = delete;

private:
    QTimer Watch;
};

// Runs act on the modal dialog once its own event loop runs. Act must close the dialog: a
// dialog still open afterwards fails the test at once and is rejected, and so is a dialog
// whose act ended on a failed check.
inline void WhenModal(std::function<void(QDialog*)> act) {
    QTimer::singleShot(0, qApp, [act] {
        auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget());
        if (!dialog)
            return;
        const QPointer<QDialog> acted(dialog);
        act(dialog);
        if (acted && acted->isVisible() && !QTest::currentTestFailed())
            QTest::qFail("the modal dialog is still open after the test's action on it", __FILE__, __LINE__);
        if (acted && acted->isVisible())
            acted->reject();
    });
}
