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

#include "engine/PhysicsModel.h"
#include "spectrumfile/SpectrumFileMessage.h"

class SpectrumFileWindow;

// Why the analyzer cannot hold these counts, or nothing: exactly 4096 channels (a file of a
// multiple of 4096 is combined first, spectrumfile/SpectrumFileUse.h), each in a signed 32-bit
// counter.
std::optional<QString> OpenRefusal(const std::vector<uint64_t>& counts, const QString& fileName);

// The whole "Open spectrum…" action: refused while acquiring; the file asked for in the Spectra
// folder; the replacement of a spectrum with counts asked first, as Clear asks.
void OpenSpectrumIntoWindow(SpectrumFileWindow& window);
// The same for a file already named (on the command line): every check and message of Open
// after its dialog.
void OpenSpectrumFileIntoWindow(SpectrumFileWindow& window, const QString& path);

// The whole "Compare with a spectrum…" action; allowed while acquiring, as it changes no count.
void CompareSpectrumInWindow(SpectrumFileWindow& window);

// What both end in: channels 0..4095 and the times of a file into the analyzer (4096 becomes 0),
// the file named on the statistics tab with its note (the channels combined) and the physics model
// its remarks name, everything redrawn (counts must fit the counters); and a spectrum shown over
// the analyzer's own.
void LoadSpectrumIntoWindow(SpectrumFileWindow& window, const std::vector<uint64_t>& counts,
                            double liveSeconds, double realSeconds, const QDateTime& started,
                            const QString& fileName, std::optional<SpectrumFileMessage> note = std::nullopt,
                            PhysicsModel physics = PhysicsModel::Specified);
void ShowComparisonInWindow(SpectrumFileWindow& window, std::vector<double> counts,
                            std::optional<double> liveSeconds, const QString& fileName);
void ShowComparisonInWindow(SpectrumFileWindow& window, const std::vector<uint64_t>& counts,
                            std::optional<double> liveSeconds, const QString& fileName);

// The note of an opened file in the chosen language ("the file's 8192 channels were combined into
// 4096, ..."), empty for none.
QString SpectrumFileNoteText(const std::optional<SpectrumFileMessage>& note);
