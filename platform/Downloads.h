#pragma once
// Where the user's files go and come from. On the desktop they are files on the disk, which the
// program's own dialogs choose. In the browser the program's files live in memory only, and are
// lost with the page: there a saved picture or spectrum is also offered to the browser as a
// download, and a spectrum to open is an upload that the program puts into its memory first, so
// that the one reader reads it as it reads a file on the desktop.
#include <QByteArray>
#include <QString>
#include <functional>

// True in the browser.
bool FilesAreDownloads();

// The browser's download of content under fileName (no folder); nothing on the desktop.
void OfferDownload(const QByteArray& content, const QString& fileName);

// The browser's file chooser with nameFilter ("Spectra (*.n42 *.spe)"); the file chosen is kept
// in memory under its own name and chosen(path) runs from the event loop afterwards, as a
// handler of its own, so that it may ask questions of its own. Nothing is called when the chooser
// is cancelled.
void AskForUpload(const QString& nameFilter, std::function<void(const QString& path)> chosen);
