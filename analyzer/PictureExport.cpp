#include "analyzer/PictureExport.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QPixmap>
#include <QRegularExpression>
#include <QWidget>

#include <algorithm>
#include <limits>

#include "engine/EngineLifecycle.h"
#include "localization/Language.h"
#include "platform/Downloads.h"
#include "platform/JpegWriter.h"
#include "platform/NumberedFiles.h"
#include "platform/Prompt.h"
#include "platform/SaveFolders.h"

int32_t PictureCounter = 0;

namespace {
constexpr int JpegQuality = 90;

// The client area as the window paints itself, at one image pixel per window pixel.
QImage CaptureClientArea(QWidget* window) {
    QImage image = window->grab(window->rect()).toImage();
    if (image.size() != window->size()) // a scaled screen: back to the design's pixel size
        image = image.scaled(window->size(), Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    return image.convertToFormat(QImage::Format_RGB888);
}
} // namespace

QString SavedPictureMessage(int32_t number, const SaveFolder& folder) {
    const QString saved = QString::number(number) + LangStr(TextId::PictureSaved);
    if (folder.BesideProgram)
        return saved;
    // A folder away from the program is named, or the user would not know where to look.
    return saved + QStringLiteral("\n") + LangStr(TextId::Folder) + QStringLiteral(" ") +
           QDir::toNativeSeparators(folder.Path);
}

int32_t NextPictureNumber(const QString& folder) {
    // Every "<n>.jpg" blocks its number, whatever it is (file, folder, link): an earlier run's
    // picture must never be replaced. The case of ".jpg" does not matter, so a copy of the
    // folder on a case-blind disk cannot collide either.
    static const QRegularExpression pictureName(QStringLiteral("^([0-9]+)\\.jpg$"),
                                                QRegularExpression::CaseInsensitiveOption);
    return NextFileNumber(folder, pictureName, PictureCounter);
}

void SaveWindowPicture(QWidget* window, const QString& comment) {
    const SaveFolder saveFolder = PicturesSaveFolder(QString::fromStdString(ProgramDir));
    const QString& folder = saveFolder.Path;
    // An existing folder is no error; a folder that cannot be made shows up as the write's failure.
    QDir().mkpath(folder);

    // The number is used from here on, also when the write below fails. A picture another
    // program saves under it meanwhile is kept: this one takes the next free number instead.
    const int32_t number = NextPictureNumber(folder);
    PictureCounter = number;
    const auto pathOf = [&folder, number](int32_t attempt) {
        const int64_t n = int64_t{number} + attempt;
        if (n > std::numeric_limits<int32_t>::max())
            return QString();
        return folder + QStringLiteral("/") + QString::number(n) + QStringLiteral(".jpg");
    };

    QString reason;
    const int32_t attempt =
        WriteJpegFileUnderFreeName(CaptureClientArea(window), pathOf, JpegQuality, &reason, comment);
    if (attempt >= 0) {
        PictureCounter = number + attempt;
        if (FilesAreDownloads()) { // the browser keeps the picture; the page's memory would not
            QFile picture(pathOf(attempt));
            if (picture.open(QIODevice::ReadOnly))
                OfferDownload(picture.readAll(), QFileInfo(picture.fileName()).fileName());
        }
        ShowMessage(window, LangStr(TextId::InformationTitle),
                    SavedPictureMessage(PictureCounter, saveFolder), PromptButtons::Ok,
                    PromptIcon::Information);
    } else {
        ShowMessage(window, LangStr(TextId::ErrorTitle), reason, PromptButtons::Ok, PromptIcon::Error);
    }
}
