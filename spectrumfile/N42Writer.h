#pragma once
// ANSI N42.42-2012 XML: one instrument, one detector, one foreground measurement with one
// uncompressed spectrum. The spectrum is uncalibrated; the document still names an energy
// calibration, because every Spectrum must, and that one is a marked placeholder (0 1 0).
#include <QByteArray>
#include <QString>

#include "spectrumfile/SpectrumRecord.h"

// The Remark of the placeholder EnergyCalibration, whose coefficients are 0 1 0.
inline const QString PlaceholderCalibrationRemark = QStringLiteral(
    "Placeholder: the spectrum is not calibrated. The coefficients 0 1 0 (energy = channel number) "
    "are no relation of the detector; every spectrum must name a calibration.");

// The whole document in UTF-8.
QByteArray WriteN42(const SpectrumRecord& record, const SpectrumFileStamp& stamp);
