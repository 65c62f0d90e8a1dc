// The batch tool's output target, opened before the run: a FIFO is taken only while a program
// reads it, and then gets the whole spectrum at the end through the descriptor opened at the start.
#include <gtest/gtest.h>

#include <QFile>

#include <cerrno>
#include <cstring>
#include <thread>

#include <fcntl.h>
#include <unistd.h>

#include "spectrumtool/OutputTarget.h"
#include "tests/support/FifoFiles.h"

namespace {

TEST(OutputTarget, AFifoIsTakenOnlyWithItsReaderAndThenGetsTheWholeText) {
#ifdef _WIN32
    GTEST_SKIP() << "Windows has no FIFOs in the file system (mkfifo)";
#else
    const FifoInOwnFolder fifo(QStringLiteral("pipe.n42"));
    ASSERT_EQ(fifo.Error, 0);
    const QString& path = fifo.Path;

    std::string reason;
    EXPECT_FALSE(OutputTarget::Open(path, &reason));
    EXPECT_EQ(reason, path.toStdString() + ": no program reads it yet (start the FIFO's reader first)");

    // The reader opens first, as a shell's `cat pipe.n42 &` does; without waiting for a writer.
    const int reader = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_NONBLOCK);
    ASSERT_GE(reader, 0) << std::strerror(errno);
    std::optional<OutputTarget> target = OutputTarget::Open(path, &reason);
    ASSERT_TRUE(target) << reason;
    ASSERT_EQ(::fcntl(reader, F_SETFL, ::fcntl(reader, F_GETFL) & ~O_NONBLOCK), 0);
    QByteArray received;
    std::thread reading([&] { received = ReadToEnd(reader); });
    const QByteArray text(100000, 'x'); // more than a pipe holds: the reader must take part
    const bool written = target->Write(text, &reason);
    target.reset(); // nothing left open: the reader sees the end
    reading.join();
    ::close(reader);
    EXPECT_TRUE(written) << reason;
    EXPECT_EQ(received, text);
    EXPECT_TRUE(IsFifo(path));
#endif
}

} // namespace
