#pragma once
// Qt's own file dialog, the same on every desktop, asking which spectrum file to read: for Open
// and for Compare. The same kind of dialog as the one that saves.
#include <QFileDialog>

class SpectrumOpenDialog : public QFileDialog {
public:
    // Opens in folder; the title and the file types (all spectrum files, chosen at the start, then
    // N42, SPE, CSV and all files) come from the string tables.
    SpectrumOpenDialog(QWidget* parent, const QString& title, const QString& folder);

    QString ChosenPath() const;
};
