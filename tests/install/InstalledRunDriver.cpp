// Drives an installed velorin from inside its own process, through its widgets only, as a user
// would: confirms the language dialog (English), saves a picture through the analyzer's pop-up
// menu, and ends the program through the bench's close question. Every message box's title and
// text go to standard output, so the install check can read the confirmation.
//
// Loaded into the installed program with LD_PRELOAD by the install check; the program itself
// has no hook for it. Qt calls the start-up function below when the application object exists.
#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QMenu>
#include <QMessageBox>
#include <QPushButton>
#include <QTimer>

#include <cstdio>

namespace {

enum class Stage { ChooseLanguage, WaitForBench, SavePicture, CloseBench, Closing };
Stage CurrentStage = Stage::ChooseLanguage;

QWidget* TopLevel(const char* className) {
    for (QWidget* widget : QApplication::topLevelWidgets())
        if (widget->inherits(className))
            return widget;
    return nullptr;
}

void Report(const QString& line) {
    std::printf("driver: %s\n", qPrintable(line));
    std::fflush(stdout);
}

// A message box is answered the way a user who wants to go on would: OK, or Yes to leave.
bool AnswerMessageBox() {
    auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
    if (!box)
        return false;
    Report(QStringLiteral("message [%1] %2").arg(box->windowTitle(), box->text()));
    QAbstractButton* button = box->button(QMessageBox::Yes);
    if (!button)
        button = box->button(QMessageBox::Ok);
    if (button)
        button->click();
    return true;
}

void Step() {
    if (AnswerMessageBox())
        return;
    switch (CurrentStage) {
    case Stage::ChooseLanguage:
        if (QWidget* dialog = TopLevel("TLanguageDlg"); dialog && dialog->isVisible()) {
            for (QPushButton* button : dialog->findChildren<QPushButton*>())
                if (button->isDefault()) {
                    button->click();
                    CurrentStage = Stage::WaitForBench;
                }
        }
        break;
    case Stage::WaitForBench:
        // The bench's caption is set at its first activation; its set-up follows within 50 ms.
        if (QWidget* bench = TopLevel("TForm1");
            bench && bench->isVisible() && !bench->windowTitle().isEmpty())
            CurrentStage = Stage::SavePicture;
        break;
    case Stage::SavePicture:
        if (QWidget* analyzer = TopLevel("TForm2")) {
            const QList<QMenu*> menus = analyzer->findChildren<QMenu*>();
            if (!menus.isEmpty() && !menus.front()->actions().isEmpty()) {
                Report(QStringLiteral("choosing %1").arg(menus.front()->actions().front()->text()));
                CurrentStage = Stage::CloseBench;
                // Triggered from a fresh event, not from this timer's slot: a timer does not
                // fire again while its own slot runs, so the confirmation's loop would wait here.
                QTimer::singleShot(0, menus.front()->actions().front(), &QAction::trigger);
            }
        }
        break;
    case Stage::CloseBench:
        if (QWidget* bench = TopLevel("TForm1")) {
            CurrentStage = Stage::Closing;
            QTimer::singleShot(0, bench, &QWidget::close); // its question waits, as above
        }
        break;
    case Stage::Closing:
        break;
    }
}

void StartDriver() {
    auto* timer = new QTimer(QCoreApplication::instance());
    QObject::connect(timer, &QTimer::timeout, &Step);
    timer->start(100);
}

} // namespace

Q_COREAPP_STARTUP_FUNCTION(StartDriver)
