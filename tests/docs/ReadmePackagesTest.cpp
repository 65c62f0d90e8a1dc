// The README names every Debian package the set-up installs, so that a reader without root knows
// what to ask an administrator for; a package added to the set-up must be added there too.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QStringList>

namespace {

QString ReadSourceFile(const QString& name) {
    QFile file(QDir(QStringLiteral(VELORIN_SOURCE_ROOT_DIR)).filePath(name));
    return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
}

// The words of a set-up's `packages=( ... )` list, comments left out: the Linux build's, the
// Windows build's (tools/install-windows-deps.sh) or the web build's (tools/install-web-deps.sh). The list
// ends at the first ")" outside a comment, so a comment may hold parentheses of its own.
QStringList SetUpPackages(const QString& setUp = QStringLiteral("tools/install-deps.sh")) {
    const QString script = ReadSourceFile(setUp);
    const QString opening = QStringLiteral("\npackages=(");
    const qsizetype start = script.indexOf(opening);
    if (start < 0)
        return {};
    QStringList packages;
    for (QString line : script.mid(start + opening.size()).split(u'\n')) {
        line = line.section(u'#', 0, 0);
        const qsizetype end = line.indexOf(u')');
        packages << line.left(end).split(QRegularExpression(QStringLiteral(R"(\s+)")), Qt::SkipEmptyParts);
        if (end >= 0)
            break;
    }
    return packages;
}

TEST(ReadmePackages, TheSetUpListIsRead) {
    const QStringList packages = SetUpPackages();
    EXPECT_TRUE(packages.contains(QStringLiteral("qt6-base-dev"))) << packages.join(u' ').toStdString();
    EXPECT_TRUE(packages.contains(QStringLiteral("qt6-translations-l10n")));
    EXPECT_TRUE(packages.contains(QStringLiteral("appstream")));
    const QStringList windows = SetUpPackages(QStringLiteral("tools/install-windows-deps.sh"));
    EXPECT_TRUE(windows.contains(QStringLiteral("nsis"))) << windows.join(u' ').toStdString();
    EXPECT_TRUE(windows.contains(QStringLiteral("wine64")));
    const QStringList web = SetUpPackages(QStringLiteral("tools/install-web-deps.sh"));
    EXPECT_TRUE(web.contains(QStringLiteral("emscripten"))) << web.join(u' ').toStdString();
    EXPECT_TRUE(web.contains(QStringLiteral("chromium")));
}

TEST(ReadmePackages, TheReadmeNamesEveryPackageOfTheSetUp) {
    const QString readme = ReadSourceFile(QStringLiteral("README.md"));
    ASSERT_FALSE(readme.isEmpty());
    for (const QString& package : SetUpPackages() +
                                      SetUpPackages(QStringLiteral("tools/install-windows-deps.sh")) +
                                      SetUpPackages(QStringLiteral("tools/install-web-deps.sh")))
        EXPECT_TRUE(readme.contains(u'`' + package + u'`'))
            << package.toStdString() << " is missing from README.md";
}

} // namespace
