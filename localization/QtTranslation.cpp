#include "localization/QtTranslation.h"

#include <QCoreApplication>
#include <QDebug>
#include <QLibraryInfo>
#include <QPointer>
#include <QTranslator>

namespace {

QPointer<QTranslator> Installed; // owned by the application object

} // namespace

bool UseQtTranslation(int32_t languageIndex) {
    if (Installed) {
        QCoreApplication::removeTranslator(Installed);
        delete Installed;
    }
    QCoreApplication* application = QCoreApplication::instance();
    if (languageIndex != 0 || application == nullptr)
        return false;
    const QString folder = QLibraryInfo::path(QLibraryInfo::TranslationsPath);
    auto* translator = new QTranslator(application);
    if (!translator->load(QStringLiteral("qtbase_hu"), folder)) {
        qWarning().noquote() << "Qt's Hungarian texts are missing (" + folder +
                                    "/qtbase_hu.qm, Debian package qt6-translations-l10n): Qt's own buttons "
                                    "and dialogs stay English.";
        delete translator;
        return false;
    }
    QCoreApplication::installTranslator(translator);
    Installed = translator;
    return true;
}
