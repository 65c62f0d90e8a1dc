#pragma once
// Reading back the N42 and IAEA SPE files that the spectrum-file writers make, so that
// velorin-spectrum --sum can add them: counts, times, start and remarks.
#include <QByteArray>
#include <QString>
#include <optional>

#include "platform/spectrumfile/SpectrumRecord.h"

// Nothing, with the reason, for a text that is not such a file of 4096 channels.
std::optional<SpectrumRecord> ReadSpeRecord(const QByteArray& text, QString* reason);
std::optional<SpectrumRecord> ReadN42Record(const QByteArray& text, QString* reason);

// Adds `other` into `total`: the counts and the live and real times. The total keeps the earlier
// start and its own title, remarks and detector. False, with `total` unchanged, when a channel's
// total would pass 64 bits.
bool AddSpectrumRecord(SpectrumRecord& total, const SpectrumRecord& other, QString* reason);
