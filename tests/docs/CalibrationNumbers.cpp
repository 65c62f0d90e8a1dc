#include "tests/docs/CalibrationNumbers.h"

#include <QRegularExpression>
#include <cmath>

#include "engine/ChannelScale.h"
#include "engine/DetectorResponse.h"
#include "engine/EngineLifecycle.h"
#include "engine/Sources.h"

namespace {

// A plain number: digits, a decimal point or comma with digits, an exponent. Not glued to a
// letter, digit or underscore before it, and running on to its last digit.
const QRegularExpression
    PlainNumber(QStringLiteral(R"((?<![\p{L}\p{N}_])\d+(?:[.,]\d+)?(?:[eE][+\x{2212}-]?\d+)?(?!\d))"));

// Thousands written in groups of three ("1,200", "1 200", with a no-break or thin space).
const QRegularExpression
    GroupedNumber(QStringLiteral(R"((?<![\p{L}\p{N}_])\d{1,3}(?:[, \x{00A0}\x{2009}\x{202F}]\d{3})+(?!\d))"));

int SignificantDigits(const QString& written) {
    QString mantissa = written;
    const qsizetype exponent = mantissa.indexOf(QRegularExpression(QStringLiteral("[eE]")));
    if (exponent >= 0)
        mantissa.truncate(exponent);
    QString digits;
    for (const QChar c : mantissa)
        if (c.isDigit())
            digits += c;
    while (digits.startsWith(u'0'))
        digits.remove(0, 1);
    return int(digits.size());
}

double ReadPlain(QString written) {
    written.replace(u',', u'.').replace(QChar(0x2212), u'-');
    return written.toDouble();
}

double ReadGrouped(QString written) {
    written.remove(QRegularExpression(QStringLiteral("[^0-9]")));
    return written.toDouble();
}

// The channel the engine's response gives an energy with no resolution smearing.
int ChannelOf(double energyMeV) {
    SpectrumCounters scratch{};
    return DetectorResponse(scratch, energyMeV, 0.0, AnalyzerChannelOffset, AnalyzerChannelGain);
}

// A peak's position as a user may read or write it: the channel the counts land in, the
// centroid half a channel below the value the response truncates, rounded either way.
ForbiddenNumber PeakChannel(const QString& source, double energyMeV) {
    const int channel = ChannelOf(energyMeV);
    return {
        QStringLiteral("the %1 line of %2 MeV sits at channel %3").arg(source).arg(energyMeV).arg(channel),
        channel - 1.0, channel + 2.0, 1};
}

// The scale's slope written with three significant figures or more: anything within 0.5 % of it,
// which holds its three-figure rounding and the near misses that give it away as well (an example
// gain of 0.835 keV per channel is within 0.2 % of the real one).
ForbiddenNumber NearSlope(const QString& what, double value) {
    return {what, value * 0.995, value * 1.005, 3};
}

} // namespace

std::vector<NumberToken> FindNumbers(const QString& text) {
    std::vector<NumberToken> numbers;
    for (auto it = PlainNumber.globalMatch(text); it.hasNext();) {
        const QRegularExpressionMatch match = it.next();
        numbers.push_back({match.capturedStart(), match.captured(), ReadPlain(match.captured()),
                           SignificantDigits(match.captured())});
    }
    for (auto it = GroupedNumber.globalMatch(text); it.hasNext();) {
        const QRegularExpressionMatch match = it.next();
        numbers.push_back({match.capturedStart(), match.captured(), ReadGrouped(match.captured()),
                           SignificantDigits(match.captured())});
    }
    return numbers;
}

std::vector<ForbiddenNumber> CalibrationNumbers() {
    EngineStartup();
    const double kevPerChannel = 1000.0 / AnalyzerChannelGain;
    std::vector<ForbiddenNumber> numbers{
        {QStringLiteral("the channel offset"), AnalyzerChannelOffset, AnalyzerChannelOffset, 1},
        NearSlope(QStringLiteral("the channel gain (channels per MeV)"), AnalyzerChannelGain),
        NearSlope(QStringLiteral("keV per channel"), kevPerChannel),
        NearSlope(QStringLiteral("MeV per channel"), kevPerChannel / 1000.0),
        NearSlope(QStringLiteral("channels per keV"), AnalyzerChannelGain / 1000.0),
    };
    const struct {
        SourceIndex Index;
        QString Name;
    } sources[] = {{Cs137Source, QStringLiteral("Cs-137")},
                   {Co60Source, QStringLiteral("Co-60")},
                   {UnknownSource, QStringLiteral("unknown mixture")}};
    for (const auto& source : sources) {
        const SourceRecord& record = Sources[source.Index];
        for (int k = 0; k < LinesPerSource; ++k) {
            if (record.LineIntensity[k] <= 0.0)
                continue;
            const double energy = record.LineEnergy[k];
            numbers.push_back(PeakChannel(source.Name, energy));
            if (source.Index == UnknownSource) {
                // The students find these lines themselves: not in keV to the keV, nor in MeV.
                const QString what = QStringLiteral("a line of the unknown mixture (%1 MeV)").arg(energy);
                numbers.push_back({what, energy * 1000.0 - 1.0, energy * 1000.0 + 1.0, 3});
                numbers.push_back({what, energy - 0.0005, energy + 0.0005, 4});
            }
        }
    }
    EngineShutdown();
    return numbers;
}

std::vector<Leak> FindLeaks(const QString& text, const std::vector<ForbiddenNumber>& forbidden) {
    std::vector<Leak> leaks;
    for (const NumberToken& number : FindNumbers(text)) {
        for (const ForbiddenNumber& rule : forbidden) {
            if (number.SignificantDigits < rule.MinimumDigits)
                continue;
            if (number.Value >= rule.Low && number.Value <= rule.High)
                leaks.push_back({number.Position, number.Text, rule.What});
        }
    }
    return leaks;
}
