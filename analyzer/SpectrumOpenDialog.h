#pragma once
// Qt's own file dialog, the same on every desktop, asking which spectrum file to read: for Open
// and for Compare. The same kind of dialog as the one that saves.
#include <QFileDialog>

#include "platform/NoUserSettings.h"

// The user's settings are out of reach while the dialog is made and while it is destroyed, when
// Qt's file dialog reads and writes them: its base below QFileDialog holds them from before the
// dialog's making to after its end, and the dialog gives them back for the time it is open.
class SpectrumOpenDialog : private UserSettingsOutOfReach, public QFileDialog {
public:
    // Opens in folder; the title and the file types (all spectrum files, chosen at the start, then
    // N42, SPE, CSV and all files) come from the string tables.
    SpectrumOpenDialog(QWidget* parent, const QString& title, const QString& folder);
    ~SpectrumOpenDialog() override;

    QString ChosenPath() const;
};
