#include "reference/HelpDocuments.h"

#include <QFile>

QByteArray HelpDocumentRtf(int32_t languageIndex) {
    QFile file(languageIndex == 0 ? QStringLiteral(":/reference/help/help-hu.rtf")
                                  : QStringLiteral(":/reference/help/help-en.rtf"));
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}
