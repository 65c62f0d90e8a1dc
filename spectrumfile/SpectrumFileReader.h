#pragma once
// The one reader of spectrum files: the batch tool's --sum and --info and the analyzer's Open and
// Compare all read through it. Every file is hostile until read: regular files only, a size cap,
// no DTD or entity, bounds-checked binary layouts, no duplicated section, finite non-negative
// times, a file that changes while it is read refused. It is strict about what a figure uses
// (counts, times) and tolerant of what none uses: a start it cannot read is dropped with a note,
// elements of other programs and sections it does not know are read past. The layout is told
// from the content, not from the name. Energies are never read: an energy calibration or an
// energy column a file carries is read past, and nothing of it reaches LoadedSpectrum.
#include <QByteArray>
#include <QDateTime>
#include <QString>
#include <QStringList>
#include <cstdint>
#include <optional>
#include <vector>

#include "spectrumfile/SpectrumFileMessage.h"
#include "spectrumfile/SpectrumRecord.h"

// A 4096-channel N42 file is about 40 KB; nothing a spectrometer writes comes near this.
inline constexpr qint64 SpectrumFileSizeLimit = 64LL * 1024 * 1024;
// The most channels a file may hold; callers check their own narrower ranges.
inline constexpr int SpectrumFileMaxChannels = 65536;

// N42: ANSI N42.42-2012 (RadInstrumentData); N42Of2006: ANSI N42.42-2006 (N42InstrumentData).
// Spc: ORTEC's integer or real SPC. Table: the batch tool's own table, "channel,counts" and the
// 4097 channels 0 to 4096, with or without its columns by origin.
enum class SpectrumFileLayout { N42, N42Of2006, Spe, Chn, Spc, Cnf, Csv, Table };

// Which of several measurements (and, within it, of several spectra) a file offered was taken.
struct TakenMeasurement {
    QString Id;     // as the file names it ("M2", a UUID); empty when it names none
    int Number = 1; // counted from 1 in the file's order
    int Count = 1;  // the measurements the file holds
    // Where the measurement taken held a spectrum for each of several detectors: their number
    // and the detector of the one taken (the first).
    int SpectrumCount = 1;
    QString Detector;
};

struct LoadedSpectrum {
    SpectrumFileLayout Layout = SpectrumFileLayout::Csv;
    // Channel 0 first, as many channels as the file holds. Empty when the counts are not all
    // whole numbers: then FractionalCounts holds them.
    std::vector<uint64_t> Counts;
    std::vector<double> FractionalCounts; // only for counts that are not all whole (see Notes)
    std::optional<double> LiveSeconds;    // absent when the file carries none (CSV, table)
    std::optional<double> RealSeconds;
    QDateTime StartTime; // invalid when the file carries none, or one no form of which was read
    // N42: the taken measurement's first remark (where this program's writer puts the title);
    // SPE: the $SPEC_ID line; CHN: the sample description.
    QString Title;
    QStringList Remarks; // remarks of the document, the measurement and the spectrum taken, in order
    std::optional<DetectorKind> Detector;
    double DetectorDiameterCm = 0.0, DetectorLengthCm = 0.0; // 0 when the file does not say
    // Set where the file offered several measurements or spectra.
    std::optional<TakenMeasurement> Taken;
    // The same in English, as "RadMeasurement \"M2\" (Foreground), 2 of 3"; empty when nothing
    // was chosen. Kept for callers that show it as it is.
    QString Choice;
    // What was read past, dropped or chosen, in the file's order: each changes no figure, and
    // each is said (the energy column read past, a start that could not be read, ...).
    std::vector<SpectrumFileMessage> Notes;
    // Table only: the columns after "counts", by name, each as long as Counts.
    QStringList TableColumnNames;
    std::vector<std::vector<uint64_t>> TableColumns;

    std::size_t Channels() const { return WholeCounts() ? Counts.size() : FractionalCounts.size(); }
    bool WholeCounts() const { return FractionalCounts.empty(); }
};

// Why a file was not taken: its name, the reason, and what the file was found to be before the
// reason came (a refusal of a CHN file's content names it as such).
struct SpectrumFileRefusal {
    QString File;            // as given; empty for bytes in memory
    bool Unreadable = false; // the file itself could not be read (missing, a folder, too large)
    SpectrumFileMessage Why; // the reason alone, without the file's name
    std::optional<SpectrumFileLayout> Layout; // where the content got as far as its layout
};

// "cannot read 'a.chn': it is a folder, not a file", "'a.chn': the ORTEC CHN file is cut
// short: ...", "it holds no channels" (bytes in memory), in the language of `texts`.
QString RefusalText(const SpectrumFileRefusal& refusal, const SpectrumFileTexts& texts = {});

struct SpectrumReadOptions {
    // Counts that are not whole numbers (another program's summed or scaled spectrum, ORTEC's
    // real SPC): Compare may show them, Open and --sum never take them. Without this they are
    // refused; with it they come in FractionalCounts, with a note.
    bool AcceptFractionalCounts = false;
};

struct SpectrumReadResult {
    std::optional<LoadedSpectrum> Spectrum; // nothing after a refusal
    SpectrumFileRefusal Refusal;            // why, when there is no spectrum
};

// Regular files only (the opened descriptor is checked, not the name), at most
// SpectrumFileSizeLimit bytes, the same size and modification time after the read as before.
SpectrumReadResult ReadSpectrumFileAt(const QString& path, const SpectrumReadOptions& options = {});
// The same on bytes already in memory.
SpectrumReadResult ReadSpectrumBytes(const QByteArray& bytes, const SpectrumReadOptions& options = {});

// The same with the refusal in English, the file named: for callers that show it as it is.
std::optional<LoadedSpectrum> ReadSpectrumFile(const QString& path, QString* reason);
std::optional<LoadedSpectrum> ReadSpectrumText(const QByteArray& bytes, QString* reason);

// "N42", "N42-2006", "SPE", "CHN", "SPC", "CNF", "CSV", "table": the layout's short name.
QString LayoutName(SpectrumFileLayout layout);
// "n42-2012", "n42-2006", "spe", "chn", "spc", "cnf", "csv", "table": the layout in --info.
QString LayoutKey(SpectrumFileLayout layout);
// "N42.42-2012", "N42.42-2006", "IAEA SPE", "ORTEC CHN", "ORTEC SPC", "Canberra CNF", "CSV",
// "velorin-spectrum": the layout's name in a message of any language (the formats' own names).
QString LayoutTitle(SpectrumFileLayout layout);
