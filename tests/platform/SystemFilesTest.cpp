// The system's file calls that the savers use to name a finished file: the move that never
// replaces, the move that replaces, and what a path names. The same cases run on Linux
// (renameat2, link, rename) and on Windows (MoveFileExW with and without replacing).
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <cerrno>
#include <unistd.h>

#include "platform/NumberedFiles.h"
#include "platform/SystemFiles.h"

namespace {

bool Write(const QString& path, const QByteArray& bytes) {
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

QByteArray Read(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

enum class Existing { Nothing, File, Folder };

struct MoveCase {
    const char* Name;
    bool Replace;      // ReplaceWithFile, else MoveWithoutReplacing
    Existing AtTarget; // what the target name holds before the move
    int Result;        // 0 or the errno
};

class MoveOntoName : public testing::TestWithParam<MoveCase> {};

TEST_P(MoveOntoName, MovesOrLeavesBothFilesAsTheyWere) {
    const MoveCase& c = GetParam();
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    const QString from = folder.filePath(QStringLiteral(".new.tmp"));
    const QString to = folder.filePath(QStringLiteral("1.jpg"));
    ASSERT_TRUE(Write(from, "new"));
    // Braces round each gtest check: the macros expand to an if/else of their own.
    if (c.AtTarget == Existing::File) {
        ASSERT_TRUE(Write(to, "taken"));
    }
    if (c.AtTarget == Existing::Folder) {
        ASSERT_TRUE(QDir(folder.path()).mkdir(QStringLiteral("1.jpg")));
    }

    const int result = c.Replace ? ReplaceWithFile(from, to) : MoveWithoutReplacing(from, to);
    EXPECT_EQ(result, c.Result);
    if (c.Result == 0) {
        EXPECT_EQ(Read(to), QByteArray("new"));
        EXPECT_FALSE(QFile::exists(from));
    } else {
        EXPECT_EQ(Read(from), QByteArray("new")) << "the moved file stays under its own name";
        if (c.AtTarget == Existing::File) {
            EXPECT_EQ(Read(to), QByteArray("taken")) << "the taken name keeps its file";
        }
        if (c.AtTarget == Existing::Folder) {
            EXPECT_TRUE(QFileInfo(to).isDir());
        }
    }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, MoveOntoName,
    testing::Values(MoveCase{"FreeNameWithoutReplacing", false, Existing::Nothing, 0},
                    MoveCase{"TakenNameIsRefused", false, Existing::File, EEXIST},
                    MoveCase{"FolderOfThatNameIsRefused", false, Existing::Folder, EEXIST},
                    MoveCase{"FreeNameReplacing", true, Existing::Nothing, 0},
                    MoveCase{"TakenNameIsReplaced", true, Existing::File, 0},
                    MoveCase{"FolderOfThatNameIsNotReplaced", true, Existing::Folder, EISDIR}),
    [](const testing::TestParamInfo<MoveCase>& info) { return info.param.Name; });

TEST(StatusOfPath, TellsFilesFoldersAndMissingNames) {
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    const QString file = folder.filePath(QStringLiteral("a.n42"));
    ASSERT_TRUE(Write(file, "12345"));
    EXPECT_EQ(StatusOfPath(file).Kind, FileKind::Regular);
    EXPECT_EQ(StatusOfPath(file).Size, 5);
    EXPECT_EQ(StatusOfPath(folder.path()).Kind, FileKind::Folder);
    EXPECT_EQ(StatusOfPath(folder.filePath(QStringLiteral("missing"))).Kind, FileKind::Missing);
}

// Bytes reach the file as written: no "\r" before a "\n" on Windows, where the C runtime would
// add one to a file opened in text mode.
TEST(CreateNewFile, WritesBytesUnchangedAndRefusesATakenName) {
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    const QString path = folder.filePath(QStringLiteral("lines.csv"));
    const int fd = CreateNewFile(path);
    ASSERT_GE(fd, 0);
    const QByteArray bytes("a\nb\r\nc\n");
    EXPECT_EQ(::write(fd, bytes.constData(), unsigned(bytes.size())), bytes.size());
    EXPECT_EQ(FlushToDisk(fd), 0);
    EXPECT_EQ(::close(fd), 0);
    EXPECT_EQ(Read(path), bytes);
    EXPECT_EQ(CreateNewFile(path), -1);
    EXPECT_EQ(errno, EEXIST);
}

// A path through a file is "not a folder", on Windows too, where the system says "not found".
TEST(CreateNewFile, APathThroughAFileIsNotAFolder) {
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    ASSERT_TRUE(Write(folder.filePath(QStringLiteral("Pictures")), "a file"));
    EXPECT_EQ(CreateNewFile(folder.filePath(QStringLiteral("Pictures/1.jpg"))), -1);
    EXPECT_EQ(errno, ENOTDIR);
}

} // namespace
