#pragma once
// Puts a file name into Qt's own file dialog as a user who types it would.
//
// QFileDialog::selectFile() alone is not enough: while the dialog's name box has the keyboard
// focus it selects the file in the list but leaves the box as it was, so a test that relies on it
// saves under the proposed name whenever the window system has already focused the box.
#include <QFileDialog>
#include <QLineEdit>
#include <QString>

inline void TypeFileName(QFileDialog* dialog, const QString& name) {
    dialog->selectFile(name); // clears the list's selection, so the typed name is what counts
    if (auto* nameBox = dialog->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"))) {
        nameBox->setFocus(Qt::OtherFocusReason); // where a user's typing goes
        nameBox->setText(name);
    }
}
