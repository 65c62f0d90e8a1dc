#pragma once
// Naming a file in Qt's own (non-native) file dialog as a user does: by typing it into the
// dialog's file-name box.
//
// QFileDialog::selectFile() is no substitute: while the dialog is shown and its file-name box has
// the keyboard focus, it leaves the box's text as it was. Whether the box has the focus when a
// test acts depends on when the window system activated the dialog, so a test that chose its file
// with selectFile() saved under the proposed name, or opened nothing, now and then.
#include <QApplication>
#include <QFileDialog>
#include <QFileInfo>
#include <QLineEdit>

// `name` is a name in the dialog's folder or a full path; a full path also takes the dialog to
// its folder. False when the dialog has no file-name box (never with the non-native dialog) or
// the box could not be given the focus.
inline bool TypeFileName(QFileDialog* dialog, const QString& name) {
    auto* box = dialog->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
    if (!box)
        return false;
    QString typed = name;
    if (QFileInfo(name).isAbsolute()) {
        dialog->setDirectory(QFileInfo(name).absolutePath());
        typed = QFileInfo(name).fileName();
    }
    // The box has the focus, as it has while a user types into it.
    QApplication::setActiveWindow(dialog);
    box->setFocus(Qt::OtherFocusReason);
    box->setText(typed); // what typing gives: textChanged, the dialog's own completion
    return box->hasFocus();
}
