#include "spectrumfile/CsvWriter.h"

#include <charconv>

namespace {

void AppendNumber(QByteArray& file, uint64_t value) {
    char digits[24];
    const std::to_chars_result written = std::to_chars(digits, digits + sizeof digits, value);
    file.append(digits, written.ptr - digits);
}

} // namespace

QByteArray WriteCsv(const SpectrumRecord& record) {
    QByteArray file("channel,counts\n");
    file.reserve(file.size() + static_cast<qsizetype>(record.Counts.size()) * 14);
    for (std::size_t channel = 0; channel < record.Counts.size(); ++channel) {
        AppendNumber(file, channel);
        file.append(',');
        AppendNumber(file, record.Counts[channel]);
        file.append('\n');
    }
    return file;
}
