// The batch tool's command line in UTF-8 from Windows' wide one, and the check of standard output
// before a run.
#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>

#include <fcntl.h>
#include <unistd.h>

#include "spectrumtool/CommandLine.h"

namespace {

// "C:\Mérések ő\co60-1.n42" as Windows hands it over, and what the parser must see.
TEST(CommandLine, WideArgumentsBecomeUtf8) {
    const std::vector<std::u16string> wide = {u"--sum", u"C:\\M\u00e9r\u00e9sek \u0151\\co60-1.n42",
                                              u"\u5149\u8c31.spe", u"\U0001F52C.csv"};
    const std::vector<std::string> utf8 = Utf8Arguments(wide);
    ASSERT_EQ(utf8.size(), 4u);
    EXPECT_EQ(utf8[0], "--sum");
    EXPECT_EQ(utf8[1], "C:\\M\xc3\xa9r\xc3\xa9sek \xc5\x91\\co60-1.n42");
    EXPECT_EQ(utf8[2], "\xe5\x85\x89\xe8\xb0\xb1.spe");
    EXPECT_EQ(utf8[3], "\xf0\x9f\x94\xac.csv");
    // An unpaired surrogate, which a file name of Windows may hold, becomes one character.
    EXPECT_EQ(Utf8Arguments({u"a" + std::u16string(1, char16_t(0xd800)) + u"b"}).front(), "a?b");
}

TEST(CommandLine, ProgramArgumentsLeaveOutTheProgramsName) {
    char program[] = "velorin-spectrum";
    char first[] = "--info";
    char second[] = "M\xc3\xa9r\xc3\xa9s.chn";
    char* argv[] = {program, first, second, nullptr};
#ifdef _WIN32
    GTEST_SKIP() << "on Windows the arguments come from the process's own wide command line";
#else
    EXPECT_EQ(ProgramArguments(3, argv), (std::vector<std::string>{"--info", "M\xc3\xa9r\xc3\xa9s.chn"}));
#endif
}

#ifndef _WIN32
// A pipe whose reader has gone, a closed descriptor and one open for reading only are found before
// a run; a pipe with its reader, and a file open for writing, are fine.
TEST(CommandLine, AnOutputThatCannotTakeTheSpectrumIsFoundBeforeTheRun) {
    int ends[2];
    ASSERT_EQ(::pipe(ends), 0);
    EXPECT_FALSE(OutputDescriptorProblem(ends[1]));
    ::close(ends[0]);
    EXPECT_EQ(OutputDescriptorProblem(ends[1]), "it is a pipe whose reader has gone");
    ::close(ends[1]);
    EXPECT_EQ(OutputDescriptorProblem(ends[1]), "it is closed");

    QTemporaryDir folder;
    const QByteArray path = QFile::encodeName(folder.filePath(QStringLiteral("out.csv")));
    const int written = ::open(path.constData(), O_WRONLY | O_CREAT, 0600);
    ASSERT_GE(written, 0);
    EXPECT_FALSE(OutputDescriptorProblem(written));
    ::close(written);
    const int readOnly = ::open(path.constData(), O_RDONLY);
    ASSERT_GE(readOnly, 0);
    EXPECT_EQ(OutputDescriptorProblem(readOnly), "it is open for reading only");
    ::close(readOnly);
}
#endif

} // namespace
