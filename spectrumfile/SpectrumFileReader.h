#pragma once
// The one reader of spectrum files: the batch tool's --sum and the analyzer's Open and Compare
// all read through it. Every file is hostile until read: regular files only, a size cap, no DTD
// or entity, exactly the structure expected, no duplicated section, finite non-negative times.
// Energies are never read: an energy calibration a file carries is read past, and nothing of it
// reaches LoadedSpectrum.
#include <QByteArray>
#include <QDateTime>
#include <QString>
#include <QStringList>
#include <cstdint>
#include <optional>
#include <vector>

#include "spectrumfile/SpectrumRecord.h"

// A 4096-channel N42 file is about 40 KB; nothing a spectrometer writes comes near this.
inline constexpr qint64 SpectrumFileSizeLimit = 64LL * 1024 * 1024;
// The most channels a file may hold; callers check their own narrower ranges.
inline constexpr int SpectrumFileMaxChannels = 65536;

// Table: the batch tool's own table with its columns by origin ("channel,counts,full_energy,...").
// A channel,counts table without them is the same text as a CSV file and is read as Csv.
enum class SpectrumFileLayout { N42, Spe, Csv, Table };

struct LoadedSpectrum {
    SpectrumFileLayout Layout = SpectrumFileLayout::Csv;
    std::vector<uint64_t> Counts;      // channel 0 first, as many channels as the file holds
    std::optional<double> LiveSeconds; // absent when the file carries none (CSV, table)
    std::optional<double> RealSeconds;
    QDateTime StartTime; // invalid when the file carries none
    // N42: the taken measurement's first remark (where this program's writer puts the title);
    // SPE: the $SPEC_ID line.
    QString Title;
    QStringList Remarks; // remarks of the document, the measurement and the spectrum taken, in order
    std::optional<DetectorKind> Detector;
    double DetectorDiameterCm = 0.0, DetectorLengthCm = 0.0; // 0 when the file does not say
    // What was taken where the file offered several (e.g. "RadMeasurement \"M2\" (Foreground), 2 of 3");
    // empty otherwise.
    QString Choice;
    // Table only: the columns after "counts", by name, each as long as Counts.
    QStringList TableColumnNames;
    std::vector<std::vector<uint64_t>> TableColumns;
};

// Regular files only (the opened descriptor is checked, not the name), at most
// SpectrumFileSizeLimit bytes; the layout is told from the content. On refusal: nothing, and
// `reason` names the file and why.
std::optional<LoadedSpectrum> ReadSpectrumFile(const QString& path, QString* reason);
// The same on text already in memory; `reason` without a file name.
std::optional<LoadedSpectrum> ReadSpectrumText(const QByteArray& text, QString* reason);

// "N42", "SPE", "CSV", "table": the layout's name in messages.
QString LayoutName(SpectrumFileLayout layout);
