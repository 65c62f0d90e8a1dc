#pragma once
// Every modal message box of the program goes through one Prompt, so that tests can answer it
// from a script and check what was asked, in which language.
#include <QString>

class QWidget;

enum class PromptButtons { Ok, YesNo };
enum class PromptIcon { None, Information, Error };
enum class PromptAnswer { Ok, Yes, No };

class Prompt {
public:
    virtual ~Prompt() = default;
    virtual PromptAnswer Ask(QWidget* parent, const QString& title, const QString& text,
                             PromptButtons buttons, PromptIcon icon) = 0;
};

// The prompt in force: a QMessageBox-based one unless a test installed its own.
Prompt& CurrentPrompt();
// Installs a prompt (not owned); nullptr restores the message-box prompt.
void SetPrompt(Prompt* prompt);
// The prompt a test installed, or nullptr while the message-box prompt is in force.
Prompt* InstalledPrompt();

// Shorthand for CurrentPrompt().Ask(...).
PromptAnswer ShowMessage(QWidget* parent, const QString& title, const QString& text, PromptButtons buttons,
                         PromptIcon icon = PromptIcon::None);
