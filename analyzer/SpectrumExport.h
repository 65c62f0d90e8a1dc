#pragma once
// Saving the analyzer's spectrum as an N42, IAEA SPE or CSV file.
#include <QDateTime>
#include <QString>
#include <chrono>
#include <cstdint>
#include <optional>

#include "analyzer/AcquisitionPreset.h"
#include "spectrumfile/SpectrumRecord.h"

class AnalyzerModel;
class QWidget;

// The remark that names the preset of the spectrum's last Start and its clock, in the chosen
// language; none for a spectrum not acquired since it was cleared or opened.
std::optional<QString> TimingRemark(const std::optional<AcquisitionPreset>& preset);

// The analyzer's spectrum as the files carry it, taken at `now`: channels 0 to 4095, the live and
// real time since the last Clear (the start: the first Start since then, or `wallNow` for a
// spectrum never acquired), the detector, the sources in front of the shield by their bench
// names, the realistic model when it made the spectrum and the preset of the last Start, in the
// chosen language.
SpectrumRecord AnalyzerSpectrumRecord(const AnalyzerModel& analyzer,
                                      std::chrono::steady_clock::time_point now, const QDateTime& wallNow);

// The number the dialog proposes: one past the highest "<n>.n42", "<n>.spe" or "<n>.csv" in
// folder, whatever the case of the extension; numbers beyond 32 bits do not count.
int32_t NextSpectrumNumber(const QString& folder);

// The whole "Save spectrum…" action: takes the spectrum as it is now, asks for the file in Qt's
// own dialog (which asks before replacing a file), writes the chosen format so that a failure
// leaves nothing partial, and confirms with a message box or shows the system's reason. The
// dialog and the messages belong to `parent`.
void SaveSpectrumFromWindow(QWidget* parent, const AnalyzerModel& analyzer);
