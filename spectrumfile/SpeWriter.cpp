// Each section is a line holding only its tag, its values on the lines after it. Readers take
// the times from the line after $MEAS_TIM: and the channel range from the line after $DATA:,
// so both are always written there.
#include "spectrumfile/SpeWriter.h"

#include "spectrumfile/SpectrumText.h"

namespace {

// A free-text line must stay one line and must not read as a section tag. Readers trim a line
// before they look for the "$" of a tag, so leading blanks protect nothing: a line whose first
// character after any blanks is "$" gets an apostrophe in front instead, which no trimming removes.
QString OneLine(QString text) {
    text.replace(u'\r', u' ');
    text.replace(u'\n', u' ');
    if (text.trimmed().startsWith(u'$'))
        text.prepend(u'\'');
    return text;
}

void AddLine(QByteArray& file, const QString& line) {
    file += line.toUtf8();
    file += "\r\n";
}

} // namespace

QByteArray WriteSpe(const SpectrumRecord& record) {
    QByteArray file;
    file.reserve(record.Counts.size() * 8 + 1024);
    AddLine(file, QStringLiteral("$SPEC_ID:"));
    AddLine(file, OneLine(record.Title));
    AddLine(file, QStringLiteral("$SPEC_REM:"));
    for (const QString& remark : record.Remarks)
        AddLine(file, OneLine(remark));
    AddLine(file, QStringLiteral("$DATE_MEA:"));
    AddLine(file, record.StartTime.toString(QStringLiteral("MM/dd/yyyy HH:mm:ss")));
    AddLine(file, QStringLiteral("$MEAS_TIM:"));
    AddLine(file, SecondsText(record.LiveSeconds) + u' ' + SecondsText(record.RealSeconds));
    AddLine(file, QStringLiteral("$DATA:"));
    AddLine(file, QStringLiteral("0 %1").arg(SpectrumFileChannels - 1));
    const std::string counts = CountsText(record, "\r\n");
    file.append(counts.data(), static_cast<qsizetype>(counts.size()));
    AddLine(file, QStringLiteral("$ENDRECORD:"));
    return file;
}
