#include "platform/Prompt.h"

#include <QMessageBox>

namespace {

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
