#include "spectrumtool/OutputTarget.h"

#include <QDir>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <unistd.h> // close, STDOUT_FILENO: in the C runtime of Windows, too
#include <utility>

#include "platform/SystemFiles.h"
#include "spectrumfile/SpectrumFileSave.h"
#include "spectrumtool/CommandLine.h"

namespace {

std::string Named(const QString& path, const std::string& why) {
    return QDir::toNativeSeparators(path).toStdString() + ": " + why;
}

} // namespace

std::optional<OutputTarget> OutputTarget::Open(const QString& path, std::string* reason) {
    if (path.isEmpty()) {
        if (const std::optional<std::string> problem = OutputDescriptorProblem(STDOUT_FILENO)) {
            *reason = "the spectrum to standard output: " + *problem;
            return std::nullopt;
        }
        return OutputTarget(QString(), -1);
    }
    const FileStatus status = StatusOfPath(path);
    if (status.Kind == FileKind::Special) {
        const int fd = OpenSpecialFileForWriting(path);
        if (fd < 0) {
            // A FIFO without its reader, and a socket, answer ENXIO, whose own text ("No such
            // device or address") would not tell what to do.
            *reason = Named(path, errno == ENXIO ? "no program reads it yet (start the FIFO's reader first)"
                                                 : std::strerror(errno));
            return std::nullopt;
        }
        return OutputTarget(path, fd);
    }
    if (status.Kind == FileKind::Regular && status.ReadOnly) {
        *reason = Named(path, "the file is read-only");
        return std::nullopt;
    }
    QString why;
    if (!CanWriteSpectrumFile(path, &why)) {
        *reason = why.toStdString();
        return std::nullopt;
    }
    return OutputTarget(path, -1);
}

OutputTarget::OutputTarget(OutputTarget&& other) noexcept
    : Path(std::move(other.Path)), Descriptor(std::exchange(other.Descriptor, -1)) {}

OutputTarget::~OutputTarget() {
    if (Descriptor >= 0)
        ::close(Descriptor);
}

bool OutputTarget::Write(const QByteArray& text, std::string* reason) {
    QString why;
    if (Descriptor >= 0) {
        const bool written = WriteSpectrumTextAndClose(std::exchange(Descriptor, -1), Path, text, &why);
        *reason = why.toStdString();
        return written;
    }
    if (!Path.isEmpty()) {
        const bool written = SaveSpectrumText(Path, text, &why);
        *reason = why.toStdString();
        return written;
    }
    const auto size = static_cast<std::size_t>(text.size());
    if (std::fwrite(text.constData(), 1, size, stdout) != size || std::fflush(stdout) != 0) {
        *reason = "the spectrum to standard output";
        return false;
    }
    return true;
}
