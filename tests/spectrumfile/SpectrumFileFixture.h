#pragma once
// A small known spectrum for the writers' tests: a few counts at both ends and a peak in the
// middle, one count beyond 32 bits, fixed times and a fixed document stamp.
#include <QTimeZone>

#include "spectrumfile/SpectrumRecord.h"

inline SpectrumRecord SmallKnownSpectrum() {
    SpectrumRecord record;
    record.Counts[0] = 7;
    record.Counts[2] = 1;
    const uint64_t peak[] = {3, 12, 40, 95, 41, 11, 2};
    for (std::size_t i = 0; i < std::size(peak); ++i)
        record.Counts[1000 + i] = peak[i];
    record.Counts[2048] = 4294967296ULL; // past a 32-bit counter: still a plain integer
    record.Counts[4095] = 5;
    record.LiveSeconds = 10.5;
    record.RealSeconds = 12.34;
    record.StartTime = QDateTime(QDate(2026, 12, 16), QTime(10, 30, 0), QTimeZone(3600));
    record.Title = QStringLiteral("Cs-137");
    record.Remarks = {
        QStringLiteral(
            "Detector: Scintillator, diameter 6 cm, height 6 cm, front face 26 cm from the source"),
        QStringLiteral("Source: Cs-137")};
    record.Detector = DetectorKind::SodiumIodide;
    record.DetectorDiameterCm = 6.0;
    record.DetectorLengthCm = 6.0;
    return record;
}

inline SpectrumFileStamp FixedStamp() {
    return SpectrumFileStamp{QDateTime(QDate(2026, 12, 16), QTime(10, 40, 5), QTimeZone(3600)),
                             QUuid(QStringLiteral("{5b0c2a3e-8d44-4f4e-9a51-2f0c6e7d9b10}")),
                             QStringLiteral("1.0")};
}
