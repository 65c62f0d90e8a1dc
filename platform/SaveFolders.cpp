#include "platform/SaveFolders.h"

#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>

namespace {

// The folder the program was started from, with links resolved so that a program reached through
// a linked folder (/bin -> /usr/bin) is recognised too.
QString ResolvedFolder(const QString& folder) {
    const QString canonical = QFileInfo(folder).canonicalFilePath();
    return canonical.isEmpty() ? QDir::cleanPath(folder) : canonical;
}

bool InstalledMetadataBeside(const QString& programDir, const InstallLayout& layout) {
    return QFileInfo(QDir(programDir).filePath(layout.MetadataFromBinDir)).isFile();
}

// The user's folder of one kind, or the home folder where the system names none.
QString UserFolder(QStandardPaths::StandardLocation kind) {
    const QString folder = QStandardPaths::writableLocation(kind);
    return folder.isEmpty() ? QDir::homePath() : folder;
}

SaveFolder SaveFolderOfThisRun(const QString& programDir, QStandardPaths::StandardLocation kind,
                               const QString& besideName) {
    const InstallLayout layout = BuiltInstallLayout();
    const bool installed = IsInstalledProgram(ResolvedFolder(programDir), ResolvedFolder(layout.BinDir),
                                              InstalledMetadataBeside(programDir, layout));
    return ChooseSaveFolder(programDir, installed, UserFolder(kind), besideName);
}

} // namespace

bool IsInstalledProgram(const QString& programDir, const QString& installBinDir,
                        bool installedMetadataFound) {
    if (installedMetadataFound)
        return true;
    if (programDir.isEmpty() || installBinDir.isEmpty())
        return false;
    return QDir::cleanPath(programDir) == QDir::cleanPath(installBinDir);
}

SaveFolder ChooseSaveFolder(const QString& programDir, bool installed, const QString& userFolder,
                            const QString& besideName) {
    if (installed)
        return {QDir::cleanPath(userFolder + QStringLiteral("/Velorin")), false};
    // A folder ending with its separator ("/", or on Windows "E:\") takes the name at once: on
    // Windows a doubled separator at the start would make a network path of it.
    const bool endsWithSeparator = programDir.endsWith(u'/') || programDir.endsWith(QDir::separator());
    return {QDir::cleanPath(programDir + (endsWithSeparator ? QString() : QStringLiteral("/")) + besideName),
            true};
}

SaveFolder PicturesSaveFolder(const QString& programDir) {
    return SaveFolderOfThisRun(programDir, QStandardPaths::PicturesLocation, QStringLiteral("Pictures"));
}

SaveFolder SpectraSaveFolder(const QString& programDir) {
    return SaveFolderOfThisRun(programDir, QStandardPaths::DocumentsLocation, QStringLiteral("Spectra"));
}
