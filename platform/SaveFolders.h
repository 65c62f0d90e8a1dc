#pragma once
// Where the program keeps what the user saves (pictures, spectra).
//
// A program run from its build tree or from a copied folder (a USB stick, a shared drive) keeps
// its files beside itself, as it always has: the folder travels with the program. An installed
// program cannot do that: /usr/bin is no place for a user's files, an ordinary user cannot write
// there, and root writing there would be worse. It saves into the user's own folder of that
// kind instead, in a "Velorin" folder of its own.
//
// Whether the program is installed is decided by where it lives, never by permission bits.
#include <QString>

// What the build knows about an installed program's place.
struct InstallLayout {
    QString BinDir;             // absolute folder the build installs its programs into, e.g. /usr/bin
    QString MetadataFromBinDir; // the installed AppStream file, relative to BinDir
};

// The layout of this build (its real install prefix, as configured).
InstallLayout BuiltInstallLayout();

// True for a program in the folder its build installs programs into, and for a program in an
// installed tree elsewhere (cmake --install --prefix <other>), recognised by the AppStream file
// installed beside it. Paths are compared after cleaning, not resolved: the caller resolves links.
bool IsInstalledProgram(const QString& programDir, const QString& installBinDir, bool installedMetadataFound);

struct SaveFolder {
    QString Path;       // absolute, without a trailing separator
    bool BesideProgram; // the program's own folder: the confirmation need not name it
};

// The folder for one kind of file: programDir + besideName for a program that is not installed;
// userFolder + "/Velorin" for an installed one.
SaveFolder ChooseSaveFolder(const QString& programDir, bool installed, const QString& userFolder,
                            const QString& besideName);

// The pictures folder of a program in programDir (ProgramDir), with the user's standard pictures
// folder. Not created here.
SaveFolder PicturesSaveFolder(const QString& programDir);
