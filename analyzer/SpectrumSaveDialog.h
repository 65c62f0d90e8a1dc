#pragma once
// Qt's own file dialog, the same on every desktop, asking where a spectrum goes.
#include <QFileDialog>

#include "spectrumfile/SpectrumFormat.h"

class SpectrumSaveDialog : public QFileDialog {
public:
    // Opens in folder with `proposedName` typed in; the file types come from the string tables.
    SpectrumSaveDialog(QWidget* parent, const QString& folder, const QString& proposedName);

    // The format of an accepted file: its extension picks it.
    SpectrumFormat ChosenFormat() const;
    QString ChosenPath() const;

    // A name without a known extension gets the chosen type's before the dialog checks whether
    // the file exists, so that its own replace question sees the name that is written.
    void accept() override;

private:
    SpectrumFormat SelectedType() const;
    void ShowName(const QString& path);
};
