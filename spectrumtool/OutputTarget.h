#pragma once
// Where velorin-spectrum writes its spectrum, made sure of before the run rather than after it: a
// target that could not take the spectrum at the end is refused at the start, as bad input.
#include <QByteArray>
#include <QString>

#include <optional>
#include <string>
#include <utility>

class OutputTarget {
public:
    // Standard output (an empty path) or --output's path, checked or opened now:
    // - standard output must be open for writing, and a pipe must still have its reader;
    // - a device or a FIFO is opened for writing now and kept open for the end, so that the
    //   spectrum goes to the taker found before the run. A FIFO is opened without waiting: one
    //   that no program reads yet is refused at once (its reader is started first, as a pipe's);
    // - a file marked read-only (no write bit at all; on Windows the read-only attribute) is
    //   refused whoever runs the tool, root included: the file would be replaced, not written
    //   into, and the mark is its owner's wish to keep it;
    // - a regular or a new file is tried with a temporary file beside it, which is removed again:
    //   a missing folder, a folder that is a file or that the user may not write in is found so;
    // - a folder is refused.
    // Nothing, with "<path>: <why>" (or "the spectrum to standard output: <why>") in reason, when
    // the target cannot take the spectrum.
    static std::optional<OutputTarget> Open(const QString& path, std::string* reason);

    OutputTarget(OutputTarget&& other) noexcept;
    OutputTarget& operator=(OutputTarget&&) = delete;
    OutputTarget(const OutputTarget&) = delete;
    OutputTarget& operator=(const OutputTarget&) = delete;
    ~OutputTarget();

    // The whole text to the target, once: a regular file through a temporary file that replaces
    // it when complete (SaveSpectrumText), a device or FIFO into the descriptor opened before.
    // False with "<path>: <why>" (or "the spectrum to standard output") in reason.
    bool Write(const QByteArray& text, std::string* reason);

private:
    OutputTarget(QString path, int descriptor) : Path(std::move(path)), Descriptor(descriptor) {}

    QString Path;        // empty: standard output
    int Descriptor = -1; // a device or FIFO opened before the run
};
