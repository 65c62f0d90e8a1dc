#pragma once
// The monkey: a chain of single-shot timers, each running one randomly chosen user action with
// real Qt events on whatever the user could reach at that moment (a pop-up menu, a modal dialog,
// or any shown window), then the invariants. The next action is scheduled before the current one
// runs, so an action that opens a nested event loop (Start, a modal dialog, a context menu) is
// interleaved with further actions, as a user's clicks are.
#include <QObject>
#include <QPoint>
#include <QString>

#include <chrono>
#include <functional>
#include <vector>

#include "tests/monkey/ActionLog.h"
#include "tests/monkey/Invariants.h"
#include "tests/monkey/MonkeyRandom.h"
#include "tests/support/ScriptedPrompt.h"

class QAbstractButton;
class QDialogButtonBox;
class QFileDialog;
class QLineEdit;
class QMenu;
class QMenuBar;
class QWidget;

class Monkey : public QObject {
    Q_OBJECT
public:
    Monkey(uint64_t seed, std::chrono::seconds duration, ActionLog& log, Invariants& invariants);

    // Drives the language dialog, which the start-up shows modally before any other window.
    void AnswerLanguageDialog(int language);
    // Runs actions from now until the duration is over, then winds down and ends the program with
    // the bench's Exit answered Yes.
    void Start();

    bool EndedByExit() const { return ExitConfirmed; }
    // Spectra the run opened into the analyzer and compared with it (a file taken again after
    // another counts again).
    int Opened() const { return OpenedFiles; }
    int Compared() const { return ComparedFiles; }
    // Called by the bench when the program is to end.
    void ProgramEnds();

private:
    void LanguageDialogStep();
    void ScheduleTick();
    void Tick();
    void RunAction(const QString& description, const std::function<void()>& act);
    void AfterAction();
    bool TimeIsUp() const;
    bool WindDown(); // one step towards the end; false when the final Exit was done

    // The scenes: what the user can reach.
    void ActOnPopup(QWidget* popup);
    void ActOnModal(QWidget* modal);
    void ActOnFileDialog(QFileDialog* dialog);
    void ActOnOpenDialog(QFileDialog* dialog, QDialogButtonBox* buttons);
    void ActOnWindows();
    void ActOnWidget(QWidget* window, QWidget* widget);

    // The kinds of action.
    void Click(QWidget* widget, QPoint at, Qt::MouseButton button, Qt::KeyboardModifiers modifiers);
    void RightClick(QWidget* widget, QPoint at);
    void Drag(QWidget* widget, QPoint from, QPoint to, int steps);
    void TypeInto(QLineEdit* box);
    void PressKeys(QWidget* target);
    void KeyboardRun(QWidget* target);
    void ClickMenuBar(QMenuBar* bar);
    void ActivateWindow(QWidget* window);

    QPoint RandomPointIn(const QWidget* widget, int margin = 0);
    static QString Describe(const QWidget* widget);
    std::vector<QWidget*> ReachableWidgets(QWidget* window) const;
    static std::vector<int> Weights(const std::vector<QWidget*>& widgets);
    std::vector<QWidget*> ShownWindows() const;

    PromptAnswer AnswerQuestion(const ScriptedPrompt::Question& question);
    static bool IsReplaceQuestion(const QString& text);

    MonkeyRandom Random;
    std::chrono::steady_clock::time_point Deadline;
    ActionLog& Log;
    Invariants& Checks;
    ScriptedPrompt Prompt;

    int ChosenLanguage = 1;           // 0 Hungarian, 1 English
    int LanguageMoves = 0;            // idle moves left on the language dialog
    int Depth = 0;                    // actions under way: each nested event loop adds one
    bool Finishing = false;           // the time is over: only unwinding actions
    bool FinalExit = false;           // the final Exit is being answered: Yes
    bool ExitConfirmed = false;       // the bench asked the program to end
    bool ClearedNow = false;          // the running action cleared the spectrum, or opened a file over it
    bool SelectionRun = false;        // the running action pressed keys in the analyzer or used its plot
    bool PlotPressed = false;         // the left button is down over the plot (a drag under way)
    QString OpenedName, ComparedName; // as after the previous action
    int OpenedFiles = 0, ComparedFiles = 0;
};
