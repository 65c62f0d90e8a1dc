#pragma once
// Qt's own file dialog, the same on every desktop, asking where a spectrum goes.
#include <QFileDialog>

#include "platform/NoUserSettings.h"

#include "spectrumfile/SpectrumFormat.h"

// The user's settings are out of reach while the dialog is made and while it is destroyed, when
// Qt's file dialog reads and writes them: its base below QFileDialog holds them from before the
// dialog's making to after its end, and the dialog gives them back for the time it is open.
class SpectrumSaveDialog : private UserSettingsOutOfReach, public QFileDialog {
public:
    // Opens in folder with `proposedName` typed in; the file types come from the string tables.
    SpectrumSaveDialog(QWidget* parent, const QString& folder, const QString& proposedName);
    ~SpectrumSaveDialog() override;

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
