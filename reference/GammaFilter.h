#pragma once
// The gamma-line list as plain data and its text filter, usable without any window.
#include <QString>
#include <vector>

// One line of the list split at its tabs; fields are kept exactly as they stand (no trimming).
struct GammaFields {
    QString Energy;    // keV, as text, e.g. "661.657( 3)"
    QString Intensity; // photons per 100 decays, as text, e.g. "85.1"
    QString Nuclide;   // e.g. "Cs-137 (B- 30.08 Y)"
};

// The three filter texts as typed; an empty one passes every line.
struct GammaFilterTexts {
    QString Energy;
    QString Intensity;
    QString Nuclide;
};

// First field: text before the first tab; second: between the first and the second tab;
// third: everything after the second tab. A missing tab leaves the later fields empty.
GammaFields SplitGammaLine(const QString& line);

// Turns the letters A to Z into a to z and leaves every other character as it is, so that
// the comparison does not depend on the locale or on Unicode case rules.
QString FoldAsciiLetters(const QString& text);

class GammaLineList {
public:
    // The first line of text is the header; every further non-empty line is a data line.
    static GammaLineList FromText(const QString& text);

    const GammaFields& Header() const { return HeaderFields; }
    int Count() const { return static_cast<int>(Lines.size()); }
    const GammaFields& Line(int index) const { return Lines[static_cast<size_t>(index)]; }

    // Indices of the data lines that pass all three filters, in list order. The header is
    // never a candidate.
    std::vector<int> Filter(const GammaFilterTexts& filters) const;

private:
    GammaFields HeaderFields;
    std::vector<GammaFields> Lines;
    std::vector<GammaFields> FoldedLines; // the same fields after FoldAsciiLetters, for the search
};

// The list built into the program (resource :/reference/data/gamma-lines.tsv), read once.
const GammaLineList& BuiltInGammaLines();
// The built-in list's text as stored, for tests and tools that count its lines themselves.
QString BuiltInGammaLinesText();
