#pragma once
// Chooses a file in Qt's own file dialog the next modal loop shows, as a user who types its name
// and presses the accept button would; or cancels the dialog.
#include <QDialog>
#include <QFileDialog>
#include <QString>
#include <QtTest>

#include "tests/support/FileDialogTyping.h"
#include "tests/support/ModalDialogGuard.h"

// `path` typed and accepted, or the dialog cancelled when path is empty. `shown` (if given) learns
// that a file dialog appeared, and its title.
inline void ChooseInFileDialog(const QString& path, QString* shown = nullptr) {
    WhenModal([path, shown](QDialog* modal) {
        auto* dialog = qobject_cast<QFileDialog*>(modal);
        QVERIFY(dialog);
        if (shown)
            *shown = dialog->windowTitle();
        if (path.isEmpty()) {
            dialog->reject();
            return;
        }
        TypeFileName(dialog, path);
        modal->accept();
    });
}
