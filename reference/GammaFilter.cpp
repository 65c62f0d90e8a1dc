#include "reference/GammaFilter.h"

#include <QFile>
#include <QStringList>

GammaFields SplitGammaLine(const QString& line) {
    GammaFields fields;
    const qsizetype firstTab = line.indexOf(u'\t');
    if (firstTab < 0) {
        fields.Energy = line;
        return fields;
    }
    fields.Energy = line.left(firstTab);
    const qsizetype secondTab = line.indexOf(u'\t', firstTab + 1);
    if (secondTab < 0) {
        fields.Intensity = line.mid(firstTab + 1);
        return fields;
    }
    fields.Intensity = line.mid(firstTab + 1, secondTab - firstTab - 1);
    fields.Nuclide = line.mid(secondTab + 1);
    return fields;
}

QString FoldAsciiLetters(const QString& text) {
    QString folded = text;
    for (QChar& c : folded) {
        const char16_t u = c.unicode();
        if (u >= u'A' && u <= u'Z')
            c = QChar(static_cast<char16_t>(u + (u'a' - u'A')));
    }
    return folded;
}

GammaLineList GammaLineList::FromText(const QString& text) {
    GammaLineList list;
    QStringList lines = text.split(u'\n');
    bool first = true;
    for (QString& line : lines) {
        // A line end written as CR LF is a line end, not part of the last field.
        if (line.endsWith(u'\r'))
            line.chop(1);
        if (first) {
            list.HeaderFields = SplitGammaLine(line);
            first = false;
            continue;
        }
        if (line.isEmpty())
            continue;
        GammaFields fields = SplitGammaLine(line);
        list.FoldedLines.push_back({FoldAsciiLetters(fields.Energy), FoldAsciiLetters(fields.Intensity),
                                    FoldAsciiLetters(fields.Nuclide)});
        list.Lines.push_back(std::move(fields));
    }
    return list;
}

std::vector<int> GammaLineList::Filter(const GammaFilterTexts& filters) const {
    // The list's folded fields are prepared once; only the three filters are folded per search.
    const QString energy = FoldAsciiLetters(filters.Energy);
    const QString intensity = FoldAsciiLetters(filters.Intensity);
    const QString nuclide = FoldAsciiLetters(filters.Nuclide);
    std::vector<int> passing;
    passing.reserve(FoldedLines.size());
    for (size_t i = 0; i < FoldedLines.size(); ++i) {
        const GammaFields& f = FoldedLines[i];
        if ((energy.isEmpty() || f.Energy.contains(energy)) &&
            (intensity.isEmpty() || f.Intensity.contains(intensity)) &&
            (nuclide.isEmpty() || f.Nuclide.contains(nuclide)))
            passing.push_back(static_cast<int>(i));
    }
    return passing;
}

QString BuiltInGammaLinesText() {
    QFile file(QStringLiteral(":/reference/data/gamma-lines.tsv"));
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return QString::fromUtf8(file.readAll());
}

const GammaLineList& BuiltInGammaLines() {
    static const GammaLineList list = GammaLineList::FromText(BuiltInGammaLinesText());
    return list;
}
