// Fuzzes the gamma-line filter over the list built into the program. The input holds the three
// filter texts (energy, intensity, nuclide) separated by line feeds.
//
// Invariants:
//  - the rows found are valid list indices in strictly rising order (a subsequence of the list);
//  - a row is found exactly when each non-empty filter occurs in the matching field once the
//    letters A-Z are folded to a-z on both sides (checked with a fold of its own, so every row
//    left out really fails a filter and every row found really passes all three);
//  - FoldAsciiLetters keeps the length and changes nothing but the letters A-Z;
//  - a further filter never adds rows: the rows of all three filters are among those of the
//    energy filter alone.
#include "FuzzInput.h"
#include "reference/GammaFilter.h"

#include <QString>
#include <algorithm>
#include <vector>

namespace {

QString LowerAsciiOnly(const QString& text) {
    QString lowered;
    lowered.reserve(text.size());
    for (const QChar c : text)
        lowered += (c.unicode() >= u'A' && c.unicode() <= u'Z') ? QChar(char16_t(c.unicode() | 0x20)) : c;
    return lowered;
}

// The list's fields lowered once, by the harness's own fold.
struct LoweredLine {
    QString Energy, Intensity, Nuclide;
};

std::vector<LoweredLine> LowerAll(const GammaLineList& list) {
    std::vector<LoweredLine> lowered;
    for (int i = 0; i < list.Count(); ++i) {
        const GammaFields& line = list.Line(i);
        lowered.push_back(
            {LowerAsciiOnly(line.Energy), LowerAsciiOnly(line.Intensity), LowerAsciiOnly(line.Nuclide)});
    }
    return lowered;
}

bool Passes(const QString& loweredField, const QString& loweredFilter) {
    return loweredFilter.isEmpty() || loweredField.contains(loweredFilter, Qt::CaseSensitive);
}

void CheckFold(const QString& text) {
    const QString folded = FoldAsciiLetters(text);
    FUZZ_REQUIRE(folded == LowerAsciiOnly(text), QStringLiteral("\"%1\" folds to \"%2\"").arg(text, folded));
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const GammaLineList& list = BuiltInGammaLines();
    static const std::vector<LoweredLine> lowered = LowerAll(list);
    FUZZ_REQUIRE(list.Count() > 0, QStringLiteral("the built-in list is empty"));

    const QStringList parts = SplitIntoParts(TextFromBytes(data, size), 3);
    const GammaFilterTexts filters{parts[0], parts[1], parts[2]};
    for (const QString& part : parts)
        CheckFold(part);

    const LoweredLine loweredFilters{LowerAsciiOnly(filters.Energy), LowerAsciiOnly(filters.Intensity),
                                     LowerAsciiOnly(filters.Nuclide)};
    const std::vector<int> rows = list.Filter(filters);
    const QString shown = QStringLiteral("filters \"%1\" / \"%2\" / \"%3\"");
    size_t next = 0; // position in rows of the next row expected to pass
    for (int index = 0; index < list.Count(); ++index) {
        const GammaFields& line = list.Line(index);
        const LoweredLine& low = lowered[static_cast<size_t>(index)];
        const bool passes = Passes(low.Energy, loweredFilters.Energy) &&
                            Passes(low.Intensity, loweredFilters.Intensity) &&
                            Passes(low.Nuclide, loweredFilters.Nuclide);
        const bool found = next < rows.size() && rows[next] == index;
        FUZZ_REQUIRE(passes == found, (shown.arg(filters.Energy, filters.Intensity, filters.Nuclide) +
                                       QStringLiteral(": row %1 (%2 | %3 | %4) %5"))
                                          .arg(index)
                                          .arg(line.Energy, line.Intensity, line.Nuclide,
                                               found ? QStringLiteral("found but fails a filter")
                                                     : QStringLiteral("passes but is not found")));
        if (found)
            ++next;
    }
    // Every row was matched in order, so nothing is left over, out of range or out of order.
    FUZZ_REQUIRE(next == rows.size(), shown.arg(filters.Energy, filters.Intensity, filters.Nuclide) +
                                          QStringLiteral(": rows out of range or out of order"));

    if (!filters.Intensity.isEmpty() || !filters.Nuclide.isEmpty()) {
        const std::vector<int> wider = list.Filter({filters.Energy, QString(), QString()});
        FUZZ_REQUIRE(std::includes(wider.begin(), wider.end(), rows.begin(), rows.end()),
                     shown.arg(filters.Energy, filters.Intensity, filters.Nuclide) +
                         QStringLiteral(": more rows than the energy filter alone"));
    }
    return 0;
}
