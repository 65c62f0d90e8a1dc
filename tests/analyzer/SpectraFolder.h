#pragma once
// The program's folder of one test function, for the analyzer's Open, Compare and Save: a fresh
// temporary folder that ProgramDir names, with an empty Spectra folder in it, where the file
// dialogs look. Made in init() and dropped in cleanup(), so that no test function sees another's
// files.
#include <QDir>
#include <QString>
#include <QTemporaryDir>

#include <memory>

#include "engine/EngineLifecycle.h"

class SpectraFolder {
public:
    // A new program folder with its Spectra folder, named by ProgramDir; false when either could
    // not be made.
    [[nodiscard]] bool Make() {
        Folder = std::make_unique<QTemporaryDir>();
        if (!Folder->isValid())
            return false;
        ProgramDir = (Folder->path() + "/").toStdString();
        return QDir().mkpath(Path());
    }
    void Drop() { Folder.reset(); }

    QString ProgramFolder() const { return Folder->path(); }
    QString Path() const { return Folder->path() + QStringLiteral("/Spectra"); }
    QString PathOf(const QString& name) const { return Path() + u'/' + name; }

private:
    std::unique_ptr<QTemporaryDir> Folder;
};
