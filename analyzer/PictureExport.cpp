#include "analyzer/PictureExport.h"

#include <QDir>
#include <QFileInfo>
#include <QImage>
#include <QPixmap>
#include <QRegularExpression>
#include <QWidget>

#include <algorithm>
#include <limits>

#include "engine/Data.h"
#include "localization/Language.h"
#include "platform/JpegWriter.h"
#include "platform/Prompt.h"
#include "platform/SaveFolders.h"

int32_t PictureCounter = 0;

namespace {
constexpr int JpegQuality = 90;

// The client area as the window paints itself, at one image pixel per window pixel.
QImage CaptureClientArea(QWidget* window) {
    QImage image = window->grab(window->rect()).toImage();
    if (image.size() != window->size())  // a scaled screen: back to the design's pixel size
        image = image.scaled(window->size(), Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    return image.convertToFormat(QImage::Format_RGB888);
}
}  // namespace

QString SavedPictureMessage(int32_t number, const SaveFolder& folder) {
    const QString saved = QString::number(number) + LangStr(254);
    if (folder.BesideProgram)
        return saved;
    // A folder away from the program is named, or the user would not know where to look.
    return saved + QStringLiteral("\n") + LangStr(550) + QStringLiteral(" ") +
           QDir::toNativeSeparators(folder.Path);
}

int32_t NextPictureNumber(const QString& folder) {
    // Every "<n>.jpg" blocks its number, whatever it is (file, folder, link): an earlier run's
    // picture must never be replaced. The case of ".jpg" does not matter, so a copy of the
    // folder on a case-blind disk cannot collide either.
    static const QRegularExpression pictureName(QStringLiteral("^([0-9]{1,10})\\.jpg$"),
                                                QRegularExpression::CaseInsensitiveOption);
    int64_t highest = std::max<int64_t>(PictureCounter, 0);
    const QStringList names =
        QDir(folder).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System);
    for (const QString& name : names) {
        const QRegularExpressionMatch match = pictureName.match(name);
        if (match.hasMatch())
            highest = std::max<int64_t>(highest, match.captured(1).toLongLong());
    }
    // Past the last 32-bit number there is none left; the caller refuses to write then.
    return static_cast<int32_t>(std::min<int64_t>(highest + 1, std::numeric_limits<int32_t>::max()));
}

void SaveWindowPicture(QWidget* window) {
    const SaveFolder saveFolder = PicturesSaveFolder(QString::fromStdString(ProgramDir));
    const QString& folder = saveFolder.Path;
    // An existing folder is no error; a folder that cannot be made shows up as the write's failure.
    QDir().mkpath(folder);

    // The number is used from here on, also when the write below fails.
    const int32_t number = NextPictureNumber(folder);
    PictureCounter = number;
    const QString path = folder + QStringLiteral("/") + QString::number(number) + QStringLiteral(".jpg");

    QString reason;
    bool written = false;
    if (QFileInfo::exists(path))  // only when every number is taken
        reason = path + QStringLiteral(": ") + QStringLiteral("File exists");
    else
        written = WriteJpegFile(CaptureClientArea(window), path, JpegQuality, &reason);

    if (written)
        ShowMessage(window, LangStr(22), SavedPictureMessage(number, saveFolder), PromptButtons::Ok,
                    PromptIcon::Information);
    else
        ShowMessage(window, LangStr(7), reason, PromptButtons::Ok, PromptIcon::Error);
}
