// The batch tool's output target, opened before the run: a FIFO is taken only while a program
// reads it, and then gets the whole spectrum at the end through the descriptor opened at the start.
#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>

#include <cerrno>
#include <cstring>
#include <thread>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "spectrumtool/OutputTarget.h"

namespace {

TEST(OutputTarget, AFifoIsTakenOnlyWithItsReaderAndThenGetsTheWholeText) {
#ifdef _WIN32
    GTEST_SKIP() << "Windows has no FIFOs in the file system (mkfifo)";
#else
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    const QString path = folder.filePath(QStringLiteral("pipe.n42"));
    const QByteArray native = QFile::encodeName(path);
    ASSERT_EQ(::mkfifo(native.constData(), 0600), 0) << std::strerror(errno);

    std::string reason;
    EXPECT_FALSE(OutputTarget::Open(path, &reason));
    EXPECT_EQ(reason, path.toStdString() + ": no program reads it yet (start the FIFO's reader first)");

    // The reader opens first, as a shell's `cat pipe.n42 &` does; without waiting for a writer.
    const int reader = ::open(native.constData(), O_RDONLY | O_NONBLOCK);
    ASSERT_GE(reader, 0) << std::strerror(errno);
    std::optional<OutputTarget> target = OutputTarget::Open(path, &reason);
    ASSERT_TRUE(target) << reason;
    ASSERT_EQ(::fcntl(reader, F_SETFL, ::fcntl(reader, F_GETFL) & ~O_NONBLOCK), 0);
    QByteArray received;
    std::thread reading([&] {
        char buffer[8192];
        ssize_t got;
        while ((got = ::read(reader, buffer, sizeof buffer)) > 0)
            received.append(buffer, got);
    });
    const QByteArray text(100000, 'x'); // more than a pipe holds: the reader must take part
    const bool written = target->Write(text, &reason);
    target.reset(); // nothing left open: the reader sees the end
    reading.join();
    ::close(reader);
    EXPECT_TRUE(written) << reason;
    EXPECT_EQ(received, text);
    struct stat status {};
    ASSERT_EQ(::lstat(native.constData(), &status), 0);
    EXPECT_TRUE(S_ISFIFO(status.st_mode));
#endif
}

} // namespace
