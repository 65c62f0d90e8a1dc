// Where pictures (and later spectra) go: beside a program run from its own folder, into the
// user's folder + "/Velorin" for an installed one.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <string>

#include "platform/SaveFolders.h"
#include "tests/support/GTestQString.h"

namespace {

struct InstalledCase {
    const char* Name;
    const char* ProgramDir;
    const char* InstallBinDir;
    bool MetadataFound;
    bool Installed;
};

class InstalledProgramRule : public ::testing::TestWithParam<InstalledCase> {};

TEST_P(InstalledProgramRule, DecidesByWhereTheProgramLives) {
    const InstalledCase& c = GetParam();
    EXPECT_EQ(IsInstalledProgram(c.ProgramDir, c.InstallBinDir, c.MetadataFound), c.Installed);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, InstalledProgramRule,
    ::testing::Values(InstalledCase{"DebianPackage", "/usr/bin/", "/usr/bin", false, true},
                      InstalledCase{"LocalPrefix", "/usr/local/bin/", "/usr/local/bin", false, true},
                      InstalledCase{"SeparatorsDoNotMatter", "/usr//bin", "/usr/bin/", false, true},
                      InstalledCase{"BuildTree", "/home/anna/velorin/build/", "/usr/bin", false, false},
                      InstalledCase{"BuildTreeInsidePrefix", "/usr/src/velorin/build/", "/usr/bin", false,
                                    false},
                      InstalledCase{"UsbStick", "/media/anna/STICK/velorin/", "/usr/bin", false, false},
                      InstalledCase{"SimilarNameIsNotThePrefix", "/usr/binaries/", "/usr/bin", false, false},
                      InstalledCase{"SubfolderOfBinDir", "/usr/bin/velorin/", "/usr/bin", false, false},
                      InstalledCase{"OtherPrefixWithMetadata", "/opt/velorin/bin/", "/usr/bin", true, true},
                      InstalledCase{"UnknownBinDir", "/usr/bin/", "", false, false},
                      InstalledCase{"UnknownProgramDir", "", "/usr/bin", false, false}),
    [](const auto& info) { return std::string(info.param.Name); });

struct FolderCase {
    const char* Name;
    const char* ProgramDir;
    bool Installed;
    const char* UserFolder;
    const char* BesideName;
    const char* Path;
    bool BesideProgram;
};

class SaveFolderChoice : public ::testing::TestWithParam<FolderCase> {};

TEST_P(SaveFolderChoice, PicksTheFolder) {
    const FolderCase& c = GetParam();
    const SaveFolder folder = ChooseSaveFolder(c.ProgramDir, c.Installed, c.UserFolder, c.BesideName);
    EXPECT_EQ(folder.Path, QString(c.Path));
    EXPECT_EQ(folder.BesideProgram, c.BesideProgram);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, SaveFolderChoice,
    ::testing::Values(FolderCase{"InstalledPictures", "/usr/bin/", true, "/home/anna/Pictures", "Pictures",
                                 "/home/anna/Pictures/Velorin", false},
                      FolderCase{"InstalledSpectra", "/usr/bin/", true, "/home/anna/Documents", "Spectra",
                                 "/home/anna/Documents/Velorin", false},
                      FolderCase{"UserFolderWithSeparator", "/usr/bin/", true, "/home/anna/Képek/",
                                 "Pictures", "/home/anna/Képek/Velorin", false},
                      FolderCase{"BuildTree", "/home/anna/velorin/build/", false, "/home/anna/Pictures",
                                 "Pictures", "/home/anna/velorin/build/Pictures", true},
                      FolderCase{"UsbStick", "/media/anna/STICK/velorin/", false, "/home/anna/Pictures",
                                 "Pictures", "/media/anna/STICK/velorin/Pictures", true},
                      FolderCase{"ProgramInRootFolder", "/", false, "/root/Pictures", "Pictures", "/Pictures",
                                 true}),
    [](const auto& info) { return std::string(info.param.Name); });

#ifdef _WIN32
// The same rule with the paths Windows gives: '\' in the program's folder, a drive letter.
INSTANTIATE_TEST_SUITE_P(
    WindowsCases, SaveFolderChoice,
    ::testing::Values(FolderCase{"InstalledInProgramFiles", "C:\\Program Files\\Velorin\\", true,
                                 "C:/Users/anna/Pictures", "Pictures", "C:/Users/anna/Pictures/Velorin",
                                 false},
                      FolderCase{"UnzippedOnTheDesktop", "C:\\Users\\anna\\Desktop\\Velorin\\", false,
                                 "C:/Users/anna/Documents", "Spectra",
                                 "C:/Users/anna/Desktop/Velorin/Spectra", true},
                      FolderCase{"StickDriveRoot", "E:\\", false, "C:/Users/anna/Pictures", "Pictures",
                                 "E:/Pictures", true}),
    [](const auto& info) { return std::string(info.param.Name); });
#endif

// The whole choice for this run, on real folders: a program folder with and without an installed
// tree around it, and a home folder of its own.
class PicturesFolderOfThisRun : public ::testing::Test {
protected:
    QTemporaryDir Root;
    QByteArray SavedHome = qgetenv("HOME");
    QByteArray SavedConfig = qgetenv("XDG_CONFIG_HOME");

    // The user's folder of a kind: under the home folder of its own on Linux; on Windows the
    // user's known folder, which no environment variable moves.
    QString UserFolder(QStandardPaths::StandardLocation kind, const char* name) const {
#ifdef _WIN32
        (void)name;
        return QStandardPaths::writableLocation(kind);
#else
        (void)kind;
        return Root.filePath(QStringLiteral("home/") + name);
#endif
    }

    void SetUp() override {
        ASSERT_TRUE(Root.isValid());
        ASSERT_TRUE(QDir().mkpath(Root.filePath("home")));
        qputenv("HOME", QFile::encodeName(Root.filePath("home")));
        qunsetenv("XDG_CONFIG_HOME"); // no user-dirs.dirs: the pictures folder is ~/Pictures
    }
    void TearDown() override {
        qputenv("HOME", SavedHome);
        if (SavedConfig.isNull())
            qunsetenv("XDG_CONFIG_HOME");
        else
            qputenv("XDG_CONFIG_HOME", SavedConfig);
    }
};

TEST_F(PicturesFolderOfThisRun, ProgramInAPlainFolderKeepsItsPicturesBesideIt) {
    const QString programDir = Root.filePath("stick/velorin") + "/";
    ASSERT_TRUE(QDir().mkpath(programDir));
    const SaveFolder folder = PicturesSaveFolder(programDir);
    EXPECT_EQ(folder.Path, Root.filePath("stick/velorin/Pictures"));
    EXPECT_TRUE(folder.BesideProgram);
}

TEST_F(PicturesFolderOfThisRun, ProgramOfAnInstalledTreeSavesIntoTheUsersPictures) {
    const QString programDir = Root.filePath("prefix/bin") + "/";
    ASSERT_TRUE(QDir().mkpath(programDir)); // the metadata is found through "..", from a real folder
    const QString metadata = QDir::cleanPath(programDir + BuiltInstallLayout().MetadataFromBinDir);
    ASSERT_TRUE(QDir().mkpath(QFileInfo(metadata).path()));
    QFile file(metadata);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.close();

    const QString expected = UserFolder(QStandardPaths::PicturesLocation, "Pictures") + "/Velorin";
    const bool existedBefore = QDir(expected).exists(); // on Windows, from an earlier run
    const SaveFolder folder = PicturesSaveFolder(programDir);
    EXPECT_EQ(folder.Path, expected);
    EXPECT_FALSE(folder.BesideProgram);
    EXPECT_EQ(QDir(folder.Path).exists(), existedBefore) << "choosing a folder does not create it";
}

TEST_F(PicturesFolderOfThisRun, SpectraGoBesideThePicturesOrIntoTheUsersDocuments) {
    const QString plainDir = Root.filePath("stick/velorin") + "/";
    ASSERT_TRUE(QDir().mkpath(plainDir));
    EXPECT_EQ(SpectraSaveFolder(plainDir).Path, Root.filePath("stick/velorin/Spectra"));

    const QString installedDir = Root.filePath("prefix/bin") + "/";
    ASSERT_TRUE(QDir().mkpath(installedDir));
    const QString metadata = QDir::cleanPath(installedDir + BuiltInstallLayout().MetadataFromBinDir);
    ASSERT_TRUE(QDir().mkpath(QFileInfo(metadata).path()));
    QFile file(metadata);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.close();
    const SaveFolder folder = SpectraSaveFolder(installedDir);
    EXPECT_EQ(folder.Path, UserFolder(QStandardPaths::DocumentsLocation, "Documents") + "/Velorin");
    EXPECT_FALSE(folder.BesideProgram);
}

TEST(BuiltInstallLayout, NamesAnAbsoluteBinFolderAndTheMetadataBelowItsPrefix) {
    const InstallLayout layout = BuiltInstallLayout();
#ifdef _WIN32
    // Windows: no folder of programs the build can know; the installer's uninstaller beside the
    // program tells an installed one.
    EXPECT_TRUE(layout.BinDir.isEmpty());
    EXPECT_EQ(layout.MetadataFromBinDir, QStringLiteral("Uninstall Velorin.exe"));
    return;
#endif
    EXPECT_TRUE(QDir::isAbsolutePath(layout.BinDir));
    EXPECT_TRUE(layout.MetadataFromBinDir.endsWith("/metainfo/hu.velorin.Velorin.metainfo.xml"));
    EXPECT_TRUE(QDir::isRelativePath(layout.MetadataFromBinDir));
}

} // namespace
