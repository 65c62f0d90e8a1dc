#pragma once
// Reading a spectrum file into the analyzer: "Open spectrum…" replaces the analyzer's spectrum
// and times with the file's, "Compare with a spectrum…" shows the file's spectrum over the
// analyzer's own. One reader serves both (spectrumfile/SpectrumFileReader.h); what it
// refuses, and what the analyzer cannot take, is reported and changes nothing.
#include <QDateTime>
#include <QString>
#include <cstdint>
#include <optional>
#include <vector>

class SpectrumFileWindow;

// Why Open cannot take these counts, or nothing: the analyzer holds exactly 4096 channels (the
// message points to Compare for other widths), each in a signed 32-bit counter.
std::optional<QString> OpenRefusal(const std::vector<uint64_t>& counts, const QString& fileName);

// Why Compare cannot show these counts, or nothing: 256 to 16384 channels.
std::optional<QString> CompareRefusal(const std::vector<uint64_t>& counts, const QString& fileName);

// The whole "Open spectrum…" action: refused while acquiring; the file asked for in the Spectra
// folder; the replacement of a spectrum with counts asked first, as Clear asks.
void OpenSpectrumIntoWindow(SpectrumFileWindow& window);
// The same for a file already named (on the command line): every check and message of Open
// after its dialog.
void OpenSpectrumFileIntoWindow(SpectrumFileWindow& window, const QString& path);

// The whole "Compare with a spectrum…" action; allowed while acquiring, as it changes no count.
void CompareSpectrumInWindow(SpectrumFileWindow& window);

// What both end in: channels 0..4095 and the times of a file into the analyzer (4096 becomes 0),
// the file named on the statistics tab, everything redrawn (counts must fit the counters); and a
// spectrum shown over the analyzer's own.
void LoadSpectrumIntoWindow(SpectrumFileWindow& window, const std::vector<uint64_t>& counts,
                            double liveSeconds, double realSeconds, const QDateTime& started,
                            const QString& fileName);
void ShowComparisonInWindow(SpectrumFileWindow& window, std::vector<uint64_t> counts,
                            std::optional<double> liveSeconds, const QString& fileName);
