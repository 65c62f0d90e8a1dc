#include "platform/Prompt.h"

#include <QFontDatabase>
#include <QFontMetrics>
#include <QGridLayout>
#include <QMessageBox>
#include <QSpacerItem>

namespace {

// A short message ("1.jpg has been saved") makes a narrow box, and the window system's title bar
// then cuts its title ("*** INF…ON ***"): Qt leaves only 50 pixels beside the title's text in the
// box's own font. The box is kept as wide as the title in the title bar's font, bold as title
// bars mostly draw it, with room for the bar's icon and buttons.
void KeepRoomForTheTitle(QMessageBox& box) {
    constexpr int TitleBarControls = 140; // the window icon and three buttons, pixels
    QFont titleFont = QFontDatabase::systemFont(QFontDatabase::TitleFont);
    titleFont.setBold(true);
    const int width = QFontMetrics(titleFont).horizontalAdvance(box.windowTitle()) + TitleBarControls;
    if (auto* grid = qobject_cast<QGridLayout*>(box.layout()))
        grid->addItem(new QSpacerItem(width, 0, QSizePolicy::Minimum, QSizePolicy::Fixed), grid->rowCount(),
                      0, 1, grid->columnCount());
}

// The production prompt: a modal QMessageBox with the given title, text, buttons and icon.
class MessageBoxPrompt final : public Prompt {
public:
    PromptAnswer Ask(QWidget* parent, const QString& title, const QString& text, PromptButtons buttons,
                     PromptIcon icon) override {
        QMessageBox box(parent);
        box.setWindowTitle(title);
        box.setText(text);
        switch (icon) {
        case PromptIcon::None:
            box.setIcon(QMessageBox::NoIcon);
            break;
        case PromptIcon::Information:
            box.setIcon(QMessageBox::Information);
            break;
        case PromptIcon::Error:
            box.setIcon(QMessageBox::Critical);
            break;
        }
        if (buttons == PromptButtons::YesNo) {
            box.setStandardButtons(QMessageBox::Yes | QMessageBox::No);
            box.setDefaultButton(QMessageBox::Yes);
            box.setEscapeButton(QMessageBox::No);
        } else {
            box.setStandardButtons(QMessageBox::Ok);
            box.setDefaultButton(QMessageBox::Ok);
        }
        KeepRoomForTheTitle(box);
        const int result = box.exec();
        if (buttons == PromptButtons::YesNo)
            return result == QMessageBox::Yes ? PromptAnswer::Yes : PromptAnswer::No;
        return PromptAnswer::Ok;
    }
};

MessageBoxPrompt& MessageBoxes() {
    static MessageBoxPrompt prompt;
    return prompt;
}

Prompt* Installed = nullptr;

} // namespace

Prompt& CurrentPrompt() {
    return Installed ? *Installed : MessageBoxes();
}

void SetPrompt(Prompt* prompt) {
    Installed = prompt;
}

Prompt* InstalledPrompt() {
    return Installed;
}

PromptAnswer ShowMessage(QWidget* parent, const QString& title, const QString& text, PromptButtons buttons,
                         PromptIcon icon) {
    return CurrentPrompt().Ask(parent, title, text, buttons, icon);
}
