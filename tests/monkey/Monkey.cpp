#include "tests/monkey/Monkey.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAbstractSlider>
#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QContextMenuEvent>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QMouseEvent>
#include <QPointer>
#include <QPushButton>
#include <QRegularExpression>
#include <QScrollBar>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>
#include <QTextEdit>
#include <QTimer>

#include <utility>

#include "analyzer/Detektor.h"
#include "analyzer/ImageBox.h"
#include "bench/DetPar.h"
#include "bench/Main.h"
#include "localization/Language.h"
#include "localization/LanguageDlg.h"
#include "reference/About.h"
#include "reference/Generg.h"
#include "reference/Sugo.h"
#include "tests/monkey/HostileTexts.h"
#include "tests/support/FileDialogTyping.h"

namespace {

// Nested event loops deeper than this get only unwinding actions (Stop, Escape): a Start inside
// a Stop inside a Start ... is allowed by the program, but not without end.
constexpr int MaxDepth = 8;

QString Where(QPoint at) {
    return QStringLiteral("(%1,%2)").arg(at.x()).arg(at.y());
}

QString KeyName(int key, Qt::KeyboardModifiers modifiers) {
    return QKeySequence(static_cast<int>(modifiers) | key).toString(QKeySequence::PortableText);
}

// A mouse move as the window system sends it, straight to the widget: QTest's move without a
// button held would process events, which must only happen inside the program's own loops.
void SendMouseMove(QWidget* widget, QPoint at, Qt::MouseButtons buttons) {
    QMouseEvent move(QEvent::MouseMove, at, widget->mapToGlobal(at), Qt::NoButton, buttons, Qt::NoModifier);
    QApplication::sendEvent(widget, &move);
}

// Typing as a keyboard does it, one press and release per character with the character as the
// event's text: QTest's own typing accepts only ASCII, and the monkey types Hungarian letters and
// control characters too.
Qt::Key KeyOfCharacter(QChar character) {
    switch (character.unicode()) {
    case u'\r':
        return Qt::Key_Return;
    case u'\n':
        return Qt::Key_Enter;
    case u'\t':
        return Qt::Key_Tab;
    case u'\b':
        return Qt::Key_Backspace;
    case 0x1b:
        return Qt::Key_Escape;
    case 0x7f:
        return Qt::Key_Delete;
    default:
        break;
    }
    if (character.unicode() > 0x20 && character.unicode() < 0x7f)
        return static_cast<Qt::Key>(character.toUpper().unicode()); // Qt's codes of the ASCII keys
    return character == u' ' ? Qt::Key_Space : Qt::Key_unknown;
}

void TypeText(QWidget* widget, const QString& text) {
    QPointer<QWidget> guard(widget);
    for (const QChar character : text) {
        if (!guard)
            return;
        QTest::sendKeyEvent(QTest::Click, widget, KeyOfCharacter(character), QString(character),
                            Qt::NoModifier);
    }
}

Qt::KeyboardModifiers RandomModifiers(MonkeyRandom& random) {
    static const std::vector<Qt::KeyboardModifiers> choices = {Qt::NoModifier,
                                                               Qt::NoModifier,
                                                               Qt::NoModifier,
                                                               Qt::ShiftModifier,
                                                               Qt::ControlModifier,
                                                               Qt::AltModifier,
                                                               Qt::ControlModifier | Qt::AltModifier,
                                                               Qt::ControlModifier | Qt::ShiftModifier,
                                                               Qt::AltModifier | Qt::ShiftModifier};
    return random.Pick(choices);
}

} // namespace

Monkey::Monkey(uint64_t seed, std::chrono::seconds duration, ActionLog& log, Invariants& invariants)
    : Random(seed), Deadline(std::chrono::steady_clock::now() + duration), Log(log), Checks(invariants) {
    Prompt.SetAnswerer([this](const ScriptedPrompt::Question& question) { return AnswerQuestion(question); });
}

// ---- Start-up: the language dialog ---------------------------------------------------------

void Monkey::AnswerLanguageDialog(int language) {
    // A few idle moves on the dialog, then the language and OK; never Cancel, which ends the program.
    ChosenLanguage = language;
    LanguageMoves = Random.Between(0, 4);
    QTimer::singleShot(1, this, &Monkey::LanguageDialogStep);
}

void Monkey::LanguageDialogStep() {
    auto* dialog = qobject_cast<TLanguageDlg*>(QApplication::activeModalWidget());
    if (!dialog) { // not shown yet
        QTimer::singleShot(5, this, &Monkey::LanguageDialogStep);
        return;
    }
    if (QWidget* popup = QApplication::activePopupWidget()) {
        RunAction(QStringLiteral("language dialog: Escape on the list"),
                  [popup] { QTest::keyClick(popup, Qt::Key_Escape); });
        QTimer::singleShot(1, this, &Monkey::LanguageDialogStep);
        return;
    }
    if (LanguageMoves > 0) {
        --LanguageMoves;
        if (Random.Chance(0.5)) {
            RunAction(QStringLiteral("language dialog: click the list"),
                      [this, dialog] { Click(dialog->ComboBox1, {}, Qt::LeftButton, Qt::NoModifier); });
        } else {
            const Qt::Key key = Random.Chance(0.5) ? Qt::Key_Up : Qt::Key_Down;
            RunAction(QStringLiteral("language dialog: %1 on the list").arg(KeyName(key, Qt::NoModifier)),
                      [dialog, key] { QTest::keyClick(dialog->ComboBox1, key); });
        }
        QTimer::singleShot(1, this, &Monkey::LanguageDialogStep);
        return;
    }
    // Up reaches "Magyar" (the first item), Down "English" (the second).
    const Qt::Key key = ChosenLanguage == 0 ? Qt::Key_Up : Qt::Key_Down;
    RunAction(QStringLiteral("language dialog: choose %1 and click OK")
                  .arg(ChosenLanguage == 0 ? QStringLiteral("Magyar") : QStringLiteral("English")),
              [this, dialog, key] {
                  QTest::keyClick(dialog->ComboBox1, key);
                  QTest::keyClick(dialog->ComboBox1, key);
                  Click(dialog->BitBtn1, {}, Qt::LeftButton, Qt::NoModifier);
              });
}

// ---- The run -----------------------------------------------------------------------------------

void Monkey::Start() {
    // The countdown's own tick runs first (connected at creation); this check follows it.
    connect(Form2->Timer3, &QTimer::timeout, this, [this] {
        if (auto failure = Checks.CheckCountdownTick(*Form2))
            Log.Fail(*failure);
    });
    Log.StartWatchdog();
    ScheduleTick();
}

void Monkey::ScheduleTick() {
    QTimer::singleShot(1, Qt::PreciseTimer, this, &Monkey::Tick);
}

bool Monkey::TimeIsUp() const {
    return std::chrono::steady_clock::now() >= Deadline;
}

void Monkey::ProgramEnds() {
    ExitConfirmed = true;
    QCoreApplication::exit(0);
}

void Monkey::Tick() {
    if (ExitConfirmed)
        return;
    // The next action first: if this one opens an event loop, the next runs inside it.
    ScheduleTick();
    if (TimeIsUp())
        Finishing = true;
    if (Finishing || Depth >= MaxDepth) {
        WindDown();
        return;
    }
    if (QWidget* popup = QApplication::activePopupWidget())
        ActOnPopup(popup);
    else if (QWidget* modal = QApplication::activeModalWidget())
        ActOnModal(modal);
    else
        ActOnWindows();
}

void Monkey::RunAction(const QString& description, const std::function<void()>& act) {
    ++Depth;
    Log.Begin(description);
    act();
    Log.End();
    --Depth;
    AfterAction();
}

void Monkey::AfterAction() {
    const Invariants::Action action{std::exchange(ClearedNow, false), std::exchange(SelectionRun, false)};
    if (!Form2)
        return;
    if (auto failure = Checks.Check(*Form2, action))
        Log.Fail(*failure);
    // What the run opened and compared, for its closing line: a new name is a new file taken.
    if (Form2->Model().SpectrumFileName != OpenedName && !Form2->Model().SpectrumFileName.isEmpty())
        ++OpenedFiles;
    OpenedName = Form2->Model().SpectrumFileName;
    const QString compared = Form2->Model().Comparison.FileName();
    if (compared != ComparedName && !compared.isEmpty())
        ++ComparedFiles;
    ComparedName = compared;
}

bool Monkey::WindDown() {
    if (QWidget* popup = QApplication::activePopupWidget()) {
        RunAction(QStringLiteral("wind down: Escape on the pop-up"),
                  [popup] { QTest::keyClick(popup, Qt::Key_Escape); });
        return true;
    }
    if (QWidget* modal = QApplication::activeModalWidget()) {
        RunAction(QStringLiteral("wind down: close %1").arg(Describe(modal)), [modal] { modal->close(); });
        return true;
    }
    if (AcquisitionRunning) {
        if (!Form2->isVisible())
            RunAction(QStringLiteral("wind down: switch the detector on"),
                      [this] { Click(Form1->Button1, {}, Qt::LeftButton, Qt::NoModifier); });
        else
            RunAction(QStringLiteral("wind down: Stop"), [this] {
                ActivateWindow(Form2);
                Click(Form2->Button1, {}, Qt::LeftButton, Qt::NoModifier);
            });
        return true;
    }
    if (Depth > 0)
        return true; // an outer loop ends at its next check
    if (Finishing && !FinalExit) {
        FinalExit = true;
        RunAction(QStringLiteral("Exit from the bench menu, answered Yes"), [this] {
            ActivateWindow(Form1);
            QMenuBar* bar = Form1->MainMenu1;
            Click(bar, bar->actionGeometry(Form1->Kilps1).center(), Qt::LeftButton, Qt::NoModifier);
        });
        if (!ExitConfirmed)
            Log.Fail(QStringLiteral("Exit answered Yes did not end the program"));
        return false;
    }
    return true;
}

PromptAnswer Monkey::AnswerQuestion(const ScriptedPrompt::Question& question) {
    PromptAnswer answer = Random.Chance(0.5) ? PromptAnswer::Yes : PromptAnswer::No;
    if (question.Text ==
        LangStr(TextId::ExitQuestion)) // leaving the program: only the run's last action says Yes
        answer = FinalExit ? PromptAnswer::Yes : PromptAnswer::No;
    else if (question.Text == LangStr(TextId::EraseSpectrumQuestion) && answer == PromptAnswer::Yes)
        ClearedNow = true;
    else if (IsReplaceQuestion(question.Text) && answer == PromptAnswer::Yes)
        ClearedNow = true; // the opened file's counts replace the spectrum's
    Log.Note(QStringLiteral("asked \"%1\", answered %2")
                 .arg(question.Text.left(40),
                      answer == PromptAnswer::Yes ? QStringLiteral("Yes") : QStringLiteral("No")));
    return answer;
}

// Open's question before a spectrum with counts is replaced, whatever the file's name.
bool Monkey::IsReplaceQuestion(const QString& text) {
    const QStringList around = LangStr(TextId::ReplaceSpectrumQuestion).split(QStringLiteral("%1"));
    return around.size() == 2 && text.startsWith(around[0]) && text.endsWith(around[1]);
}

// ---- Scenes ------------------------------------------------------------------------------------

void Monkey::ActOnPopup(QWidget* popup) {
    if (auto* menu = qobject_cast<QMenu*>(popup)) {
        std::vector<QAction*> items;
        for (QAction* action : menu->actions())
            if (action->isVisible() && !action->isSeparator())
                items.push_back(action);
        if (!items.empty() && Random.Chance(0.6)) {
            QAction* item = Random.Pick(items);
            RunAction(QStringLiteral("menu: click \"%1\"").arg(item->text()), [this, menu, item] {
                Click(menu, menu->actionGeometry(item).center(), Qt::LeftButton, Qt::NoModifier);
            });
            return;
        }
    }
    static const std::vector<int> keys = {Qt::Key_Escape, Qt::Key_Down,  Qt::Key_Up,   Qt::Key_Return,
                                          Qt::Key_Left,   Qt::Key_Right, Qt::Key_Space};
    if (Random.Chance(0.8)) {
        const int key = Random.Pick(keys);
        RunAction(QStringLiteral("pop-up %1: key %2").arg(Describe(popup), KeyName(key, Qt::NoModifier)),
                  [popup, key] { QTest::keyClick(popup, static_cast<Qt::Key>(key)); });
    } else {
        const QPoint at = RandomPointIn(popup);
        RunAction(QStringLiteral("pop-up %1: click at %2").arg(Describe(popup), Where(at)),
                  [this, popup, at] { Click(popup, at, Qt::LeftButton, Qt::NoModifier); });
    }
}

void Monkey::ActOnModal(QWidget* modal) {
    if (auto* dialog = qobject_cast<QFileDialog*>(modal)) {
        ActOnFileDialog(dialog);
        return;
    }
    if (auto* box = qobject_cast<QMessageBox*>(modal)) {
        const QList<QAbstractButton*> buttons = box->buttons();
        if (!buttons.isEmpty()) {
            QAbstractButton* button =
                buttons[static_cast<qsizetype>(Random.Index(static_cast<std::size_t>(buttons.size())))];
            RunAction(
                QStringLiteral("message box \"%1\": click %2").arg(box->text().left(40), button->text()),
                [this, button] { Click(button, {}, Qt::LeftButton, Qt::NoModifier); });
            return;
        }
    }
    const int choice = Random.Between(0, 99);
    if (choice < 4) {
        RunAction(QStringLiteral("%1: title-bar close").arg(Describe(modal)), [modal] { modal->close(); });
    } else if (choice < 12) {
        PressKeys(modal);
    } else {
        const std::vector<QWidget*> widgets = ReachableWidgets(modal);
        if (!widgets.empty())
            ActOnWidget(modal, widgets[Random.Weighted(Weights(widgets))]);
    }
}

void Monkey::ActOnFileDialog(QFileDialog* dialog) {
    // Only the answers a user gives this dialog for the program's sake: cancel, save under the
    // proposed number, or another file type first. Typed names and folders of the user's choice are
    // the user's files, not the program's.
    auto* buttons = dialog->findChild<QDialogButtonBox*>();
    if (dialog->acceptMode() == QFileDialog::AcceptOpen) {
        ActOnOpenDialog(dialog, buttons);
        return;
    }
    const int choice = Random.Between(0, 99);
    if (choice < 20) {
        RunAction(QStringLiteral("file dialog: Escape"),
                  [dialog] { QTest::keyClick(dialog, Qt::Key_Escape); });
    } else if (choice < 40 && buttons) {
        RunAction(QStringLiteral("file dialog: Cancel"), [this, buttons] {
            if (QPushButton* cancel = buttons->button(QDialogButtonBox::Cancel))
                Click(cancel, {}, Qt::LeftButton, Qt::NoModifier);
        });
    } else if (choice < 75 && buttons) {
        RunAction(QStringLiteral("file dialog: Save as proposed"), [this, buttons, dialog] {
            Log.Note(dialog->selectedFiles().value(0).section(u'/', -1));
            for (QAbstractButton* button : buttons->buttons())
                if (buttons->buttonRole(button) == QDialogButtonBox::AcceptRole) {
                    Click(button, {}, Qt::LeftButton, Qt::NoModifier);
                    break;
                }
        });
    } else if (auto* types = dialog->findChild<QComboBox*>(QStringLiteral("fileTypeCombo"))) {
        const Qt::Key key = Random.Chance(0.5) ? Qt::Key_Up : Qt::Key_Down;
        RunAction(QStringLiteral("file dialog: file type %1").arg(KeyName(key, Qt::NoModifier)),
                  [types, key] { QTest::keyClick(types, key); });
    }
}

void Monkey::ActOnOpenDialog(QFileDialog* dialog, QDialogButtonBox* buttons) {
    // Open and Compare read only the spectra this run saved itself: a numbered file of the Spectra
    // folder the dialog starts in, or the dialog is left.
    static const QRegularExpression saved(QStringLiteral("^[0-9]+\\.(n42|spe|csv)$"));
    QStringList spectra;
    for (const QString& name : dialog->directory().entryList(QDir::Files, QDir::Name))
        if (saved.match(name).hasMatch())
            spectra << name;
    if (spectra.isEmpty() || !buttons || Random.Chance(0.2)) {
        RunAction(QStringLiteral("open dialog: Escape"),
                  [dialog] { QTest::keyClick(dialog, Qt::Key_Escape); });
        return;
    }
    const QString name =
        spectra[static_cast<qsizetype>(Random.Index(static_cast<std::size_t>(spectra.size())))];
    RunAction(QStringLiteral("open dialog: choose %1").arg(name), [this, dialog, buttons, name] {
        // Every file type shows the file: the last type is all files.
        dialog->selectNameFilter(dialog->nameFilters().constLast());
        TypeFileName(dialog, dialog->directory().absoluteFilePath(name));
        for (QAbstractButton* button : buttons->buttons())
            if (buttons->buttonRole(button) == QDialogButtonBox::AcceptRole) {
                Click(button, {}, Qt::LeftButton, Qt::NoModifier);
                break;
            }
    });
}

void Monkey::ActOnWindows() {
    const std::vector<QWidget*> windows = ShownWindows();
    if (windows.empty())
        return; // the bench is never hidden; nothing to do if it were
    std::vector<int> weights;
    for (QWidget* window : windows)
        weights.push_back(window == Form2 ? 50 : window == Form1 ? 30 : 10);
    QWidget* window = windows[Random.Weighted(weights)];
    const int choice = Random.Between(0, 99);
    if (choice < 8) {
        PressKeys(window);
    } else if (choice < 14 && window == Form2) {
        KeyboardRun(window);
    } else if (choice < 20 && window == Form1) {
        ClickMenuBar(Form1->MainMenu1);
    } else if (choice < 22 && window != Form2) {
        RunAction(QStringLiteral("%1: title-bar close").arg(Describe(window)), [this, window] {
            ActivateWindow(window);
            window->close();
        });
    } else {
        const std::vector<QWidget*> widgets = ReachableWidgets(window);
        if (!widgets.empty())
            ActOnWidget(window, widgets[Random.Weighted(Weights(widgets))]);
    }
}

std::vector<int> Monkey::Weights(const std::vector<QWidget*>& widgets) {
    // The plot and the boxes a user types into draw most of the faults; the many read-only
    // figure boxes of the statistics tab would otherwise draw most of the clicks.
    std::vector<int> weights;
    for (QWidget* widget : widgets) {
        int weight = 4;
        if (widget == Form2->Image3)
            weight = 40;
        else if (auto* box = qobject_cast<QLineEdit*>(widget))
            weight = box->isReadOnly() ? 1 : 8;
        weights.push_back(weight);
    }
    return weights;
}

void Monkey::ActOnWidget(QWidget* window, QWidget* widget) {
    const QString name = Describe(widget);
    if (auto* image = qobject_cast<ImageBox*>(widget)) {
        const QPoint at = RandomPointIn(image);
        const QPoint outside(Random.Between(-20, image->width() + 20),
                             Random.Between(-10, image->height() + 10));
        switch (Random.Between(0, 6)) {
        case 0:
            RunAction(QStringLiteral("%1: press at %2").arg(name, Where(at)), [this, window, image, at] {
                ActivateWindow(window);
                QTest::mousePress(image, Qt::LeftButton, Qt::NoModifier, at);
                PlotPressed = true;
            });
            return;
        case 1: {
            const int moves = Random.Between(1, 8);
            RunAction(QStringLiteral("%1: %2 moves to %3").arg(name).arg(moves).arg(Where(outside)),
                      [this, image, outside, moves, at] {
                          for (int i = 1; i <= moves; ++i)
                              SendMouseMove(image, at + (outside - at) * i / moves,
                                            PlotPressed ? Qt::LeftButton : Qt::NoButton);
                      });
            return;
        }
        case 2:
            RunAction(QStringLiteral("%1: release at %2").arg(name, Where(outside)), [this, image, outside] {
                QTest::mouseRelease(image, Qt::LeftButton, Qt::NoModifier, outside);
                PlotPressed = false;
            });
            return;
        case 3:
            Drag(image, at, outside, Random.Between(1, 12));
            return;
        case 4:
            RightClick(image, at);
            return;
        default:
            RunAction(QStringLiteral("%1: click at %2").arg(name, Where(at)), [this, window, image, at] {
                ActivateWindow(window);
                Click(image, at, Qt::LeftButton, Qt::NoModifier);
            });
            return;
        }
    }
    if (auto* box = qobject_cast<QLineEdit*>(widget)) {
        const int choice = Random.Between(0, 9);
        if (choice < 6 && !box->isReadOnly()) {
            TypeInto(box);
        } else if (choice < 8) {
            RunAction(QStringLiteral("%1: click").arg(name), [this, window, box] {
                ActivateWindow(window);
                Click(box, RandomPointIn(box), Qt::LeftButton, Qt::NoModifier);
            });
        } else if (choice < 9) {
            RightClick(box, RandomPointIn(box));
        } else {
            PressKeys(box);
        }
        return;
    }
    if (auto* bar = qobject_cast<QMenuBar*>(widget)) {
        ClickMenuBar(bar);
        return;
    }
    if (auto* tabs = qobject_cast<QTabBar*>(widget)) {
        const int index = Random.Between(0, tabs->count() - 1);
        RunAction(QStringLiteral("tab \"%1\"").arg(tabs->tabText(index)), [this, window, tabs, index] {
            ActivateWindow(window);
            Click(tabs, tabs->tabRect(index).center(), Qt::LeftButton, Qt::NoModifier);
        });
        return;
    }
    if (auto* slider = qobject_cast<QAbstractSlider*>(widget)) {
        const QPoint at = RandomPointIn(slider);
        if (Random.Chance(0.3)) {
            Drag(slider, at, RandomPointIn(slider, 10), Random.Between(1, 6));
        } else if (Random.Chance(0.5)) {
            RunAction(QStringLiteral("%1: click at %2").arg(name, Where(at)), [this, window, slider, at] {
                ActivateWindow(window);
                Click(slider, at, Qt::LeftButton, Qt::NoModifier);
            });
        } else {
            PressKeys(slider);
        }
        return;
    }
    if (auto* combo = qobject_cast<QComboBox*>(widget)) {
        if (Random.Chance(0.5))
            RunAction(QStringLiteral("%1: click").arg(name), [this, window, combo] {
                ActivateWindow(window);
                Click(combo, {}, Qt::LeftButton, Qt::NoModifier);
            });
        else
            PressKeys(combo);
        return;
    }
    if (auto* button = qobject_cast<QAbstractButton*>(widget)) {
        const int choice = Random.Between(0, 9);
        if (choice < 8) {
            RunAction(QStringLiteral("%1: click").arg(name), [this, window, button] {
                ActivateWindow(window);
                Click(button, RandomPointIn(button), Qt::LeftButton, Qt::NoModifier);
            });
        } else if (choice < 9) {
            RunAction(QStringLiteral("%1: double click").arg(name), [this, window, button] {
                ActivateWindow(window);
                const QPoint at = RandomPointIn(button);
                Click(button, at, Qt::LeftButton, Qt::NoModifier);
                QTest::mouseDClick(button, Qt::LeftButton, Qt::NoModifier, at);
                QTest::mouseRelease(button, Qt::LeftButton, Qt::NoModifier, at);
            });
        } else {
            PressKeys(button);
        }
        return;
    }
    // A view: the table or the help text, by its viewport.
    const QPoint at = RandomPointIn(widget);
    if (Random.Chance(0.5)) {
        RunAction(QStringLiteral("%1: click at %2").arg(name, Where(at)), [this, window, widget, at] {
            ActivateWindow(window);
            Click(widget, at, Qt::LeftButton, Qt::NoModifier);
        });
    } else if (Random.Chance(0.3)) {
        RightClick(widget, at);
    } else {
        PressKeys(widget);
    }
}

// ---- Kinds of action ---------------------------------------------------------------------------

void Monkey::Click(QWidget* widget, QPoint at, Qt::MouseButton button, Qt::KeyboardModifiers modifiers) {
    QTest::mouseClick(widget, button, modifiers, at);
}

void Monkey::RightClick(QWidget* widget, QPoint at) {
    RunAction(QStringLiteral("%1: right click at %2").arg(Describe(widget), Where(at)), [this, widget, at] {
        ActivateWindow(widget->window());
        QTest::mousePress(widget, Qt::RightButton, Qt::NoModifier, at);
        // The window system asks for the context menu at the press; a menu opened with exec()
        // runs its own loop here.
        QContextMenuEvent request(QContextMenuEvent::Mouse, at, widget->mapToGlobal(at));
        QApplication::sendEvent(widget, &request);
        QTest::mouseRelease(widget, Qt::RightButton, Qt::NoModifier, at);
    });
}

void Monkey::Drag(QWidget* widget, QPoint from, QPoint to, int steps) {
    RunAction(QStringLiteral("%1: drag %2 -> %3 in %4 moves")
                  .arg(Describe(widget), Where(from), Where(to))
                  .arg(steps),
              [this, widget, from, to, steps] {
                  ActivateWindow(widget->window());
                  QTest::mousePress(widget, Qt::LeftButton, Qt::NoModifier, from);
                  for (int i = 1; i <= steps; ++i)
                      SendMouseMove(widget, from + (to - from) * i / steps, Qt::LeftButton);
                  QTest::mouseRelease(widget, Qt::LeftButton, Qt::NoModifier, to);
                  PlotPressed = false;
              });
}

void Monkey::TypeInto(QLineEdit* box) {
    const QString text = HostileText(Random);
    const bool selectFirst = Random.Chance(0.6);
    const int ending = Random.Between(0, 9); // 0-3 Enter, 4-5 Tab, else the box stays half done
    const bool paste = text.size() > LongestTypedText;
    QString shown = text.left(24);
    shown.replace(QRegularExpression(QStringLiteral("[\\x00-\\x1f\\x7f]")), QStringLiteral("?"));
    RunAction(QStringLiteral("%1: %2 \"%3\"%4 (%5 characters)%6")
                  .arg(Describe(box), paste ? QStringLiteral("paste") : QStringLiteral("type"), shown,
                       text.size() > 24 ? QStringLiteral("...") : QString())
                  .arg(text.size())
                  .arg(ending < 4   ? QStringLiteral(", Enter")
                       : ending < 6 ? QStringLiteral(", Tab")
                                    : QString()),
              [this, box, text, selectFirst, ending, paste] {
                  QPointer<QLineEdit> guard(box);
                  ActivateWindow(box->window());
                  Click(box, RandomPointIn(box), Qt::LeftButton, Qt::NoModifier);
                  if (!guard)
                      return;
                  if (selectFirst)
                      QTest::keyClick(box, Qt::Key_A, Qt::ControlModifier);
                  if (paste) {
                      QGuiApplication::clipboard()->setText(text);
                      QTest::keyClick(box, Qt::Key_V, Qt::ControlModifier);
                  } else {
                      TypeText(box, text);
                  }
                  if (!guard)
                      return;
                  if (ending < 4)
                      QTest::keyClick(box, Qt::Key_Return);
                  else if (ending < 6)
                      QTest::keyClick(box, Qt::Key_Tab);
              });
}

void Monkey::PressKeys(QWidget* target) {
    static const std::vector<int> keys = {
        Qt::Key_Left,    Qt::Key_Right,    Qt::Key_Up,        Qt::Key_Down,   Qt::Key_Home,   Qt::Key_End,
        Qt::Key_PageUp,  Qt::Key_PageDown, Qt::Key_Return,    Qt::Key_Enter,  Qt::Key_Escape, Qt::Key_Tab,
        Qt::Key_Backtab, Qt::Key_Space,    Qt::Key_Backspace, Qt::Key_Delete, Qt::Key_F1,     Qt::Key_A,
        Qt::Key_C,       Qt::Key_V,        Qt::Key_X,         Qt::Key_Z,      Qt::Key_5,      Qt::Key_Minus};
    const int count = Random.Between(1, 4);
    std::vector<std::pair<int, Qt::KeyboardModifiers>> presses;
    QStringList names;
    for (int i = 0; i < count; ++i) {
        presses.emplace_back(Random.Pick(keys), RandomModifiers(Random));
        names << KeyName(presses.back().first, presses.back().second);
    }
    RunAction(QStringLiteral("%1: keys %2").arg(Describe(target), names.join(u' ')), [this, target, presses] {
        QPointer<QWidget> guard(target);
        ActivateWindow(target->window());
        for (const auto& [key, modifiers] : presses) {
            // Keys go where the keyboard focus is, when it lies in the target's window.
            QWidget* focus = QApplication::focusWidget();
            QWidget* receiver = focus && guard && focus->window() == guard->window() ? focus : guard.data();
            if (!receiver)
                return;
            SelectionRun = SelectionRun || receiver->window() == Form2;
            QTest::keyClick(receiver, static_cast<Qt::Key>(key), modifiers);
        }
    });
}

void Monkey::KeyboardRun(QWidget* target) {
    const bool withCtrl = Random.Chance(0.7);
    // The selection's second chord, Ctrl + Shift, in place of Ctrl + Alt now and then.
    const bool withShift = withCtrl && Random.Chance(0.3);
    const int key = Random.Chance(0.5) ? Qt::Key_Right : Qt::Key_Left;
    const int repeats = Random.Between(0, 40);
    const bool release = Random.Chance(0.85);
    const Qt::KeyboardModifiers modifiers =
        withShift ? (Qt::ControlModifier | Qt::ShiftModifier)
                  : (withCtrl ? (Qt::ControlModifier | Qt::AltModifier) : Qt::AltModifier);
    const int secondKey = withShift ? Qt::Key_Shift : Qt::Key_Alt; // held after Ctrl, or alone
    RunAction(QStringLiteral("%1: hold %2 with %3 repeats%4")
                  .arg(Describe(target), KeyName(key, modifiers))
                  .arg(repeats)
                  .arg(release ? QString() : QStringLiteral(", not released")),
              [this, target, key, repeats, release, modifiers, withCtrl, secondKey] {
                  ActivateWindow(target);
                  QWidget* focus = QApplication::focusWidget();
                  QWidget* receiver = focus && focus->window() == target ? focus : target;
                  SelectionRun = true;
                  if (withCtrl)
                      QTest::simulateEvent(receiver, true, Qt::Key_Control, Qt::NoModifier, QString(), false);
                  QTest::simulateEvent(receiver, true, secondKey, modifiers & Qt::ControlModifier, QString(),
                                       false);
                  QTest::simulateEvent(receiver, true, key, modifiers, QString(), false);
                  for (int i = 0; i < repeats; ++i)
                      QTest::simulateEvent(receiver, true, key, modifiers, QString(), true);
                  if (!release)
                      return;
                  QTest::simulateEvent(receiver, false, key, modifiers, QString(), false);
                  QTest::simulateEvent(receiver, false, secondKey, modifiers, QString(), false);
                  if (withCtrl)
                      QTest::simulateEvent(receiver, false, Qt::Key_Control, Qt::ControlModifier, QString(),
                                           false);
              });
}

void Monkey::ClickMenuBar(QMenuBar* bar) {
    std::vector<QAction*> titles;
    for (QAction* action : bar->actions())
        if (action->isVisible())
            titles.push_back(action);
    if (titles.empty())
        return;
    QAction* title = Random.Pick(titles);
    RunAction(QStringLiteral("menu bar: click \"%1\"").arg(title->text()), [this, bar, title] {
        ActivateWindow(bar->window());
        Click(bar, bar->actionGeometry(title).center(), Qt::LeftButton, Qt::NoModifier);
    });
}

void Monkey::ActivateWindow(QWidget* window) {
    // What the window manager does when the user clicks into a window; a modal dialog keeps the
    // activation for itself.
    if (!window || QApplication::activeWindow() == window || QApplication::activeModalWidget())
        return;
    window->raise();
    QApplication::setActiveWindow(window);
}

// ---- Helpers -----------------------------------------------------------------------------------

QPoint Monkey::RandomPointIn(const QWidget* widget, int margin) {
    return {Random.Between(-margin, std::max(0, widget->width() - 1 + margin)),
            Random.Between(0, std::max(0, widget->height() - 1))};
}

QString Monkey::Describe(const QWidget* widget) {
    struct Known {
        const QWidget* Widget;
        const char* Name;
    };
    const std::vector<Known> known = {
        {Form1, "bench"},
        {Form2, "analyzer"},
        {DetParam, "detector dialog"},
        {GamEnergy, "gamma table"},
        {Form3, "help"},
        {AboutBox, "About box"},
        {Form2 ? Form2->Edit1 : nullptr, "analyzer Edit1 (full scale)"},
        {Form2 ? Form2->Edit2 : nullptr, "analyzer Edit2 (lowest channel)"},
        {Form2 ? Form2->Edit3 : nullptr, "analyzer Edit3 (highest channel)"},
        {Form2 ? Form2->Edit5 : nullptr, "analyzer Edit5 (preset time)"},
        {Form2 ? Form2->Edit10 : nullptr, "analyzer Edit10 (region low)"},
        {Form2 ? Form2->Edit11 : nullptr, "analyzer Edit11 (region high)"},
        {Form2 ? Form2->Image3 : nullptr, "analyzer plot"},
        {Form2 ? Form2->Image1 : nullptr, "analyzer axes"},
        {DetParam ? DetParam->Edit1 : nullptr, "detector Edit1 (radius)"},
        {DetParam ? DetParam->Edit2 : nullptr, "detector Edit2 (half length)"},
        {GamEnergy ? GamEnergy->Edit1 : nullptr, "gamma Edit1 (energy)"},
        {GamEnergy ? GamEnergy->Edit2 : nullptr, "gamma Edit2 (intensity)"},
        {GamEnergy ? GamEnergy->Edit3 : nullptr, "gamma Edit3 (nuclide)"},
        {Form1 ? Form1->ScrollBar2 : nullptr, "bench slider"},
    };
    for (const Known& entry : known)
        if (entry.Widget == widget)
            return QString::fromLatin1(entry.Name);
    QString name = QString::fromLatin1(widget->metaObject()->className());
    if (auto* button = qobject_cast<const QAbstractButton*>(widget))
        name += QStringLiteral(" \"%1\"").arg(button->text());
    if (widget->window() != widget)
        name += QStringLiteral(" in %1").arg(Describe(widget->window()));
    return name;
}

std::vector<QWidget*> Monkey::ReachableWidgets(QWidget* window) const {
    std::vector<QWidget*> widgets;
    for (QWidget* widget : window->findChildren<QWidget*>()) {
        if (!widget->isVisible() || widget->window() != window)
            continue;
        // The parts of a combo box are reached through the combo box.
        if (qobject_cast<QComboBox*>(widget->parentWidget()))
            continue;
        if (qobject_cast<QAbstractButton*>(widget) || qobject_cast<QLineEdit*>(widget) ||
            qobject_cast<QAbstractSlider*>(widget) || qobject_cast<QTabBar*>(widget) ||
            qobject_cast<QMenuBar*>(widget) || qobject_cast<ImageBox*>(widget) ||
            qobject_cast<QComboBox*>(widget))
            widgets.push_back(widget);
        else if (auto* view = qobject_cast<QAbstractScrollArea*>(widget))
            widgets.push_back(view->viewport());
    }
    return widgets;
}

std::vector<QWidget*> Monkey::ShownWindows() const {
    std::vector<QWidget*> windows;
    for (QWidget* window : {static_cast<QWidget*>(Form1), static_cast<QWidget*>(Form2),
                            static_cast<QWidget*>(GamEnergy), static_cast<QWidget*>(Form3)})
        if (window && window->isVisible())
            windows.push_back(window);
    return windows;
}
