#pragma once
// One measured spectrum as the spectrum files carry it: the counts of channels 0 to 4095, the
// live and real time, the start and a few remarks about the set-up. Nothing of an energy
// calibration: the files leave the spectrum uncalibrated on purpose.
#include <QDateTime>
#include <QString>
#include <QStringList>
#include <QUuid>
#include <array>
#include <cstdint>

// 4096 is the common length of an analyzer's spectrum; nothing is ever counted into the
// channels above 4095.
inline constexpr int SpectrumFileChannels = 4096;

enum class DetectorKind { SodiumIodide, Semiconductor };

struct SpectrumRecord {
    std::array<uint64_t, SpectrumFileChannels> Counts{};
    double LiveSeconds = 0.0; // time of the decays the spectrum represents
    double RealSeconds = 0.0; // wall-clock time spent acquiring
    QDateTime StartTime;      // local time of the first start; must be valid
    QString Title;            // one line naming the measurement
    QStringList Remarks;      // one line each
    DetectorKind Detector = DetectorKind::SodiumIodide;
    double DetectorDiameterCm = 0.0;
    double DetectorLengthCm = 0.0; // along the axis: the crystal's height
};

// What identifies one written N42 document; separate so that tests can fix it.
struct SpectrumFileStamp {
    QDateTime Written; // local time
    QUuid DocumentId;
    QString ProgramVersion;
};

// The present time, a fresh UUID and this program's version.
SpectrumFileStamp StampNow();
