#include "tests/docs/ShippedTexts.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QRegularExpression>

#include "platform/RtfReader.h"
#include "spectrumtool/SpectrumOptions.h"

namespace {

bool IsPicture(const QString& path) {
    static const QRegularExpression picture(QStringLiteral(R"(\.(png|jpe?g|gif|svg)$)"),
                                            QRegularExpression::CaseInsensitiveOption);
    return picture.match(path).hasMatch();
}

// The help window's HTML as plain text: a paragraph, cell or line break ends a word, a span
// does not (a number split by a change of format stays one number).
QString HtmlAsText(QString html) {
    html.replace(QRegularExpression(QStringLiteral(R"(<(/?p|/?td|/?tr|br)\b[^>]*>)")), QStringLiteral(" "));
    html.remove(QRegularExpression(QStringLiteral("<[^>]*>")));
    html.replace(QStringLiteral("&lt;"), QStringLiteral("<"))
        .replace(QStringLiteral("&gt;"), QStringLiteral(">"))
        .replace(QStringLiteral("&quot;"), QStringLiteral("\""))
        .replace(QStringLiteral("&nbsp;"), QString(QChar(0x00A0)))
        .replace(QStringLiteral("&amp;"), QStringLiteral("&"));
    return html;
}

// groff: \fB, \f(CW, \f[I] change the font; \- \e \(em and the like stand for one character.
QString ManualPageAsText(QString page) {
    page.remove(QRegularExpression(QStringLiteral(R"(\\f(\[[^\]]*\]|\(..|.))")));
    page.replace(QRegularExpression(QStringLiteral(R"(\\\(..)")), QStringLiteral(" "));
    page.replace(QRegularExpression(QStringLiteral(R"(\\([-e.&]))")), QStringLiteral("\\1"));
    return page;
}

} // namespace

QString ReadableText(const QString& fileName, const QByteArray& contents) {
    if (fileName.endsWith(QStringLiteral(".rtf")))
        return HtmlAsText(RtfToHtml(contents));
    const QString text = QString::fromUtf8(contents);
    if (QRegularExpression(QStringLiteral(R"(\.[1-9]$)")).match(fileName).hasMatch())
        return ManualPageAsText(text);
    return text;
}

std::vector<ShippedText> ShippedTexts(const QString& sourceRoot) {
    const QDir root(sourceRoot);
    QStringList files{QStringLiteral("README.md")};
    for (const QString& folder : {QStringLiteral("docs"), QStringLiteral("reference/help"),
                                  QStringLiteral("packaging"), QStringLiteral("localization/strings")}) {
        QDirIterator it(root.filePath(folder), QDir::Files, QDirIterator::Subdirectories);
        while (it.hasNext()) {
            const QString path = root.relativeFilePath(it.next());
            if (!IsPicture(path))
                files << path;
        }
    }
    files.sort();
    std::vector<ShippedText> texts;
    for (const QString& name : files) {
        QFile file(root.filePath(name));
        if (!file.open(QIODevice::ReadOnly))
            texts.push_back({name, QString()}); // an unreadable file shows as empty, and fails
        else
            texts.push_back({name, ReadableText(name, file.readAll())});
    }
    texts.push_back({QStringLiteral("velorin-spectrum --help"), QString::fromStdString(SpectrumHelpText())});
    return texts;
}
